/*
 * Readies an engine for a run: clears the run state first, then installs physics, applies the
 * build settings with the seed and registers the scenes.
 */
#include "app/game_setup.h"

#include "app/scenes/scene_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"
#include "platform/services.h"

namespace app {

void set_up_game(engine::Engine& engine, const std::string& assets_dir, std::uint32_t seed) {
    engine::reset_run_state();
    scenes::install_physics(engine);
    scenes::apply_build_settings(engine.services().settings, seed);
    scenes::register_scenes(engine, assets_dir);
}

}  // namespace app
