#pragma once
// Which visit of a screen the player is on. A visit begins when a scene of
// another name becomes the active one and lasts through reloads of the same
// scene (the vehicle panel's Play reloads the level screen to open its grid),
// so a wait started for a screen ends with the visit, and a screen that asks
// once per visit asks once however often its scene is rebuilt. Additive
// scenes (the house ads) are no screen change.
#include <string>

#include "platform/engine/run_state.h"

struct ScreenVisit {
    /// The number of the visit now; it grows by one each time the active scene's name differs
    /// from the one seen at the last call. Called at least once a frame by the interstitial
    /// helper, so leaving a screen and coming back is two changes.
    static long current();

  private:
    static inline std::string screen_;
    static inline long visit_ = 0;
    static inline engine::RunStateReset reset_{[] {
        screen_.clear();
        visit_ = 0;
    }};
};
