#pragma once
// Which button a click or touch presses. The topmost element under the point
// decides: a label or face inside a button presses that button, a disabled
// button lets the click through to what lies below, and any other visible
// image (a popup's backdrop) swallows it.
#include <string>
#include <vector>

#include "frontend/ui_tree.h"

namespace frontend {

/// One clickable or click-blocking area of a drawn frame. Holds paths, not
/// pointers, so it stays safe after the frame's objects are gone.
struct HitTarget {
    enum class Kind { Button, Blocker };
    Kind kind = Kind::Blocker;
    CanvasRect rect;
    std::string path;  ///< the button's object path (Kind::Button)
};

/// The hit targets of a frame in draw order (the last one is the topmost).
using HitList = std::vector<HitTarget>;

/// Builds the hit targets of a frame's UI.
HitList build_hit_list(const UiTree& tree);

/// The object path of the button a click at canvas point (x, y) presses, or "".
std::string button_at(const HitList& hits, float x, float y);

}  // namespace frontend
