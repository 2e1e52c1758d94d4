#pragma once
// The button lock around an in-game native ad: every button of the loaded
// screens stops taking presses for a while. Only buttons that took presses
// when the lock came are recorded, so unlocking never wakes a button its own
// screen had switched off; a second lock adds to the first. Buttons may go
// with their scene while locked: unlocking touches only buttons still there.
#include <vector>

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace native_panel {

/// Locks every interactable button of `engine`'s loaded scenes except `spared`, adding them
/// to `locked`.
void lock_buttons(engine::Engine& engine, std::vector<engine::Button*>& locked,
                  const engine::Button* spared);
/// Makes the buttons of `locked` that still exist interactable and empties it; nothing to do
/// when it is empty.
void unlock_buttons(engine::Engine& engine, std::vector<engine::Button*>& locked);

}  // namespace native_panel
