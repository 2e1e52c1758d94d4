#include "app/scenes/scene_registry.h"

#include "platform/engine/engine.h"

namespace app::scenes {

void install_physics(engine::Engine&) {}

void apply_build_settings(const platform::BuildSettings&, std::uint32_t) {}

void register_scenes(engine::Engine& engine, const std::string&) {
    const char* names[] = {"Consent", "Splash", "GifHouseAd", "FullScreenHouseAd", "Main_Menu",
                           "Level_Selection", "Gameplay"};
    for (int i = 0; i < 7; ++i) engine.register_scene(i, names[i], [](engine::Scene&) {});
}

}  // namespace app::scenes
