/*
 * Prepares an engine before its first scene: the physics world, the ad layer's settings and the
 * table of scene builders. The data files are read once, at registration, and the builders that
 * need them share the result.
 */
#include "app/scenes/scene_registry.h"

#include <filesystem>
#include <memory>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "app/scenes/cross_promo_widgets.h"
#include "app/scenes/scene_common.h"
#include "app/scenes/startup_scenes.h"
#include "platform/engine/engine.h"
#include "platform/engine/runtime.h"
#include "platform/physics/world_2d.h"

namespace app::scenes {

void install_physics(engine::Engine& engine) {
    // The engine takes ownership of the world through the unique_ptr.
    engine.set_physics(std::make_unique<physics::PhysicsWorld2D>());
}

void apply_build_settings(const platform::BuildSettings& settings, std::uint32_t seed) {
    AGameUtils::apply_build_settings(settings);
    ZebAdSdk::UtilsZebSdk::seed(seed);
}

void register_scenes(engine::Engine& engine, const std::string& assets_dir) {
    // Each lambda below copies this shared pointer, so the data outlives this function for as long
    // as a builder is registered. Filling it after the captures would work too, but a failed load
    // is met here, before a scene is registered.
    auto content = std::make_shared<Content>();
    content->assets_dir = assets_dir;
    auto scenes = std::filesystem::path(assets_dir) / "scenes";
    content->town = content::load_town((scenes / "town.json").string());
    content->vehicles = content::load_vehicles((scenes / "vehicles.json").string());
    content->districts = content::load_districts((scenes / "districts.json").string());
    content->texts = content::load_panel_texts((scenes / "panels.json").string());

    // This builder takes no content and is passed as it is.
    engine.register_scene(0, "Consent", build_consent);
    engine.register_scene(1, "Splash", [content](engine::Scene& s) { build_splash(s, *content); });
    engine.register_scene(2, "GifHouseAd",
                          [content](engine::Scene& s) { build_gif_house_ad(s, *content); });
    engine.register_scene(3, "FullScreenHouseAd", build_full_screen_house_ad);
    engine.register_scene(4, "Main_Menu",
                          [content](engine::Scene& s) { build_main_menu(s, *content); });
    engine.register_scene(5, "Level_Selection",
                          [content](engine::Scene& s) { build_level_selection(s, *content); });
    engine.register_scene(6, "Gameplay",
                          [content](engine::Scene& s) { build_gameplay(s, *content); });
}

}  // namespace app::scenes
