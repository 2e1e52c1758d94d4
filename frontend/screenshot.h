#pragma once
// PNG pictures of a run's current state, drawn like the window draws it but
// in memory, so headless runs can take them too.
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace frontend {

/// Draws the engine's current state as the window would (a mission with its
/// on-screen controls at rest, the simulated networks' ads over it) and writes
/// it to `file` as a PNG. Returns "" or why it could not.
std::string screenshot(engine::Engine& engine, const std::string& file);

/// The run driver's `screenshot FILE` hook for `engine`. The canvas is made on
/// the first picture and kept, so a script taking many pictures pays for it once.
/// The engine must outlive the hook.
std::function<std::string(const std::string& file)> screenshot_hook(engine::Engine& engine);

}  // namespace frontend
