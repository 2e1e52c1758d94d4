#pragma once
#include <cstdint>
#include <string>

#include "platform/build_settings.h"

namespace engine {
class Engine;
}

namespace app::scenes {

/// Installs the top-down physics world.
void install_physics(engine::Engine& engine);
/// Hands the build settings to the SDK's class-wide settings and seeds its random draws.
void apply_build_settings(const platform::BuildSettings& settings, std::uint32_t seed);
/// Registers every scene by build index and name; content comes from `assets_dir`/scenes.
void register_scenes(engine::Engine& engine, const std::string& assets_dir);

}  // namespace app::scenes
