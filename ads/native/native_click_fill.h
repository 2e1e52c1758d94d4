#pragma once
// The splash panel's click fill: `FBClickFillAdjust` names, in percent, how
// often `FBClickFill` is switched on. Each showing draws a whole number a from
// 0 to 10; an adjustment r above 0 sets `FBClickFill` to r >= 10 x a, so "50"
// gives true for the draws 0 to 5. An adjustment of 0 or less, or one that is
// not a whole number, leaves `FBClickFill` as it is.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/run_state.h"

namespace native_panel {

/// `text` as a whole number (an optional sign and decimal digits, nothing else), or nothing.
std::optional<int> whole_number(const std::string& text);

struct ClickFill {
    /// Draws the whole number 0 ... 10; the run's seeded random when left empty (tests pin it).
    static inline std::function<int()> draw;

    /// Reads `FBClickFillAdjust`, draws, and sets `FBClickFill` when the adjustment asks;
    /// returns the adjustment read (-1 for one that is not a whole number).
    static int adjust();

  private:
    static inline engine::RunStateReset reset_{[] { draw = nullptr; }};
};

}  // namespace native_panel
