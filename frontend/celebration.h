#pragma once
// The short celebration over a won mission's panel: confetti falling across the screen and a
// few coins flying from the reward into the balance while it counts up. It follows the panel
// alone (shown since when) and changes nothing in the game.
#include <optional>

#include "frontend/ui_tree.h"

namespace frontend {

class Painter;
class SvgArt;

/// Draws the celebration on top of a frame's UI.
class Celebration {
  public:
    /// Real seconds the confetti falls for.
    static constexpr double kSeconds = 3.2;
    /// The moment a picture shows (a screenshot sees one frame, not the fall).
    static constexpr double kPictureMoment = 1.0;

    explicit Celebration(SvgArt& art) : art_(art) {}

    /// Draws the moment `now` of the celebration of the success panel in `ui`, if one is shown.
    /// A frame that is only a picture shows the fixed moment kPictureMoment.
    void draw(Painter& p, const UiTree& ui, double now, bool game_frame);

  private:
    void confetti(Painter& p, const CanvasRect& panel, double t) const;
    void coins(Painter& p, const UiTree& ui, const UiNode& panel, double t) const;

    SvgArt& art_;
    std::optional<double> since_;
};

}  // namespace frontend
