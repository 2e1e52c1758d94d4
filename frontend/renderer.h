#pragma once
// Draws one frame of a run: the world through the main camera, then the UI.
// It reads the scene objects the headless run uses and changes nothing in
// them except a button's pressed-look countdown (Button::pressed_frames).
#include "frontend/art_world.h"
#include "frontend/celebration.h"
#include "frontend/hit_feedback.h"
#include "frontend/hit_test.h"
#include "frontend/painter.h"
#include "frontend/ui_art.h"

namespace engine {
class Engine;
}

namespace frontend {

/// Ground behind the world's shapes, and the backdrop of screens without a camera.
inline constexpr SDL_Color kGroundColor{52, 78, 54, 255};
inline constexpr SDL_Color kBackdropColor{24, 28, 36, 255};

/// Draws engine frames onto one SDL_Renderer at the 1280 x 720 canvas.
class Renderer {
  public:
    /// Borrows `renderer` for the Renderer's lifetime; draws with the drawings of
    /// `art_folder` (the shipped ones when "").
    explicit Renderer(SDL_Renderer* renderer, const std::string& art_folder = "")
        : painter_(renderer),
          world_(renderer, art_folder),
          ui_art_(world_.art()),
          celebration_(world_.art()) {}

    /// Draws the engine's current state. A frame of the game (the engine's render
    /// step) counts the pressed look of buttons down; a mere picture does not.
    void draw(engine::Engine& engine, bool game_frame = true);

    /// The primitives and caches the frame was drawn with, for overlays on top.
    Painter& painter() { return painter_; }
    /// Where the last drawn frame's buttons and click-blocking panels are.
    const HitList& hits() const { return hits_; }
    /// Whether the last drawn frame showed a mission's driving canvas.
    bool driving_visible() const { return driving_visible_; }
    /// The world's drawings and the cached town.
    ArtWorld& world() { return world_; }

  private:
    void draw_world(const engine::Engine& engine, const UiTree& tree, bool game_frame);
    void draw_node(const UiNode& node, bool game_frame);

    Painter painter_;
    ArtWorld world_;
    UiArt ui_art_;
    Celebration celebration_;
    HitFeedback hits_seen_;
    double now_ = 0;
    HitList hits_;
    bool driving_visible_ = false;
};

}  // namespace frontend
