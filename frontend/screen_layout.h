#pragma once
// What a screen shows, element by element, as the player meets it, and the
// rules every screen obeys:
//   - no ad slot (a banner, a medium rectangle, a native ad panel) covers an
//     element the player can press, a title or another ad;
//   - one modal panel stands on top at a time (a question it asks may stand
//     over it), opaque, over the dimmed backdrop that takes the clicks meant
//     for what lies under it;
//   - while a modal is up, only what lies in it can be pressed;
//   - the driving controls are hidden while a modal (pause, result) is up;
//   - a native ad panel with no ad in it draws nothing.
// Only what is not under a backdrop counts for the first rule: what the
// backdrop dims takes no press and is not read. While a full-screen ad covers
// the game nothing of the game is seen, and no rule applies.
#include <string>
#include <vector>

#include "frontend/ui_tree.h"

namespace engine {
class Engine;
}
namespace host::ads {
class AdSimulation;
}

namespace frontend {

/// One visible element of a screen.
struct ScreenElement {
    enum class Role {
        Button,
        Title,
        Text,
        Image,
        Modal,     ///< a modal panel, or a modal's follow-up question
        Backdrop,  ///< the dimmed backdrop under a modal
        DrivingControl,
        Banner,
        MediumRectangle,
        NativeAd,  ///< a native ad panel with its ad or its house-ad fallback in it
        FullScreenAd,
        HouseAd,  ///< the game's own full-screen ad (the GIF or the full-screen house ad)
    };
    std::string path;  ///< the object's path; ads and controls get "ads/..." and "controls/..."
    Role role = Role::Image;
    CanvasRect rect;         ///< for a title, where its text is drawn
    bool pressable = false;  ///< a click at its centre presses it
    bool dimmed = false;     ///< under a modal's backdrop
    bool opaque = true;      ///< a modal: its face hides what is under it
    bool follow_up = false;  ///< a modal: a question asked from the modal under it
    /// Index of the native ad panel it is part of, or -1.
    int in_ad = -1;
    /// Drawn inside a native ad panel that has no ad in it.
    bool in_empty_ad = false;
};

/// The elements of a screen in draw order.
struct ScreenLayout {
    std::vector<ScreenElement> elements;
    /// Path of the modal or house ad on top, whose backdrop dims the rest; "" when none.
    std::string top;
};

/// What the engine's current state shows, with the ads of `ads` (none when null) over it.
ScreenLayout screen_layout(const engine::Engine& engine, const host::ads::AdSimulation* ads);

/// Every broken rule, one readable line each; empty when the screen obeys them all.
std::vector<std::string> layout_faults(const ScreenLayout& layout);

/// "button", "title", ... as the screen dump writes it.
const char* role_name(ScreenElement::Role role);

/// Whether two rectangles share any area (touching edges do not).
bool overlap(const CanvasRect& a, const CanvasRect& b);

}  // namespace frontend
