#include "game/shell/back_key.h"

#include "platform/engine/input.h"

namespace {

// `interactable` is left out: it guards a button against taps (the native ad's button lock
// around an in-game ad), and the back key is no tap beside an ad.
bool pressable(const engine::Button* b) {
    return b && b->enabled() && b->object().active_in_hierarchy();
}

}  // namespace

void BackKey::every_frame() {
    if (!input().get_key_down(engine::Key::Escape)) return;
    for (const engine::GameObject* b : blockers)
        if (b && b->active_in_hierarchy()) return;
    for (engine::Button* b : buttons) {
        if (!pressable(b)) continue;
        b->click();
        // Stop here: the click may itself make a later button pressable, and one press would then
        // click both.
        return;
    }
}
