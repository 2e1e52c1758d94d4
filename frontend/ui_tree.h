#pragma once
// The UI of a frame as the front end sees it: every active object with a
// RectTransform in draw order, with its rectangle on the 1280 x 720 canvas
// composed from its ancestors' rectangles.
#include <string>
#include <vector>

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace frontend {

/// The canvas every screen is laid out on, in canvas units.
inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

/// A point on the canvas, in canvas units.
struct CanvasPoint {
    float x = 0, y = 0;
};

/// A rectangle in canvas units, origin top left.
struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;
    /// Whether the point is inside; the right and bottom edges are outside.
    bool contains(float px, float py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
};

/// One drawable UI element; pointers are valid until the engine's frame moves on.
struct UiNode {
    engine::GameObject* object = nullptr;
    CanvasRect rect;
    engine::Image* image = nullptr;    ///< enabled Image, if any
    engine::Text* text = nullptr;      ///< enabled Text, if any
    engine::Slider* slider = nullptr;  ///< enabled Slider, if any
    engine::Button* button = nullptr;  ///< Button on this object, if any
    /// The Button on this object or its nearest ancestor: what a click here presses.
    engine::Button* owning_button = nullptr;
    /// Drawn only inside `clip` (an ancestor clips its children) when set.
    bool clipped = false;
    CanvasRect clip;
    /// A modal panel (a modal's follow-up question, a house ad): the window draws a dimmed backdrop over
    /// the whole canvas before it, which takes the clicks meant for what lies under it.
    bool modal = false;
    /// The object's RectTransform: its roles (to the layout and to the look) and its icon.
    const engine::RectTransform* transform = nullptr;
};

/// The UI elements of a frame in draw order (parents before children, scenes in
/// load order, keep-alive objects last), and what the front end needs besides.
struct UiTree {
    std::vector<UiNode> nodes;
    /// A mission's driving canvas (tagged engine::kDrivingCanvasTag) is shown and no modal panel
    /// (pause, a result) stands over it: the on-screen driving controls are drawn.
    bool driving_visible = false;
    /// A modal panel is shown.
    bool modal_open = false;
};

/// The dimmed backdrop the window draws under a modal panel.
inline constexpr CanvasRect kBackdropRect{0, 0, kCanvasWidth, kCanvasHeight};

/// Collects the UI of the engine's current state.
UiTree collect_ui(const engine::Engine& engine);

/// A button can take a press: its component is enabled and it is interactable.
bool is_pressable(const engine::Button& button);

}  // namespace frontend
