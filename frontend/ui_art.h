#pragma once
// The screens' look: rounded buttons with a lip and a shadow, rounded panels,
// the level grid's cards with their stars or lock, icons beside the captions and
// labels that name them (coin, lock, pause, settings, sound, music), one type
// scale for every text, and the stars of a won mission popping in. What gets
// which look is the element's style role and icon, given where the scene is
// built; an element given none keeps the plain drawing.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "frontend/painter.h"
#include "frontend/svg_art.h"

namespace engine {
class GameObject;
}

namespace frontend {

struct UiNode;
struct UiTree;

/// How an image of the UI is drawn.
enum class FaceLook { Plain, Button, Panel, LockedCard };

/// The look of a node's image by its style role and button.
FaceLook face_look(const UiNode& node);

/// The font size a text of `size` is drawn at: the nearest step of the type scale.
int type_scale(int size);

/// Draws the screens' faces, marks and texts, keeping what it needs between frames.
class UiArt {
  public:
    /// Seconds from a won mission's panel to its first star, and between its stars.
    static constexpr double kStarDelay = 0.35;
    static constexpr double kStarStagger = 0.3;

    explicit UiArt(SvgArt& art) : art_(art) {}

    /// Reads what the frame's screens show (which levels are open, which stars were just won).
    void begin_frame(const UiTree& ui, double now, bool game_frame);
    /// Draws a sprite-less image in its look; false when it keeps the plain drawing.
    bool draw_face(Painter& p, const UiNode& node, SDL_Color face);
    /// Icons, stars, locks and the hit flash that go over a node's face.
    void draw_marks(Painter& p, const UiNode& node, float hit_flash);
    /// The node's text in the type scale, with its icon.
    void draw_text(Painter& p, const UiNode& node, SDL_Color c);

  private:
    void icon_at(Painter& p, std::string_view name, const CanvasRect& r);

    SvgArt& art_;
    std::unordered_set<int> open_levels_;
    std::unordered_map<const engine::GameObject*, double> shown_since_;
    double now_ = 0;
    bool game_frame_ = true;
};

}  // namespace frontend
