#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// Everything a run of the game needs inside the engine, whatever services it
/// stands on: the physics world, every scene by build index and name, the
/// build settings handed to the SDK, and the seeded random draws.
/// The caller then starts scene 0 (the consent screen).
void set_up_game(engine::Engine& engine, const std::string& assets_dir, std::uint32_t seed);

}  // namespace app
