#pragma once
// The world of a frame with the game's drawings: the still town from its cached
// picture, then every shape by layer as the sprite table says (buses, cars and
// people, with lights and steps), and each shape the table does not name as its
// flat shape. Also the short shake of the camera on a hit and the arrow that
// points to the stop the mission heads for.
#include <unordered_map>
#include <vector>

#include "frontend/motion_tracker.h"
#include "frontend/painter.h"
#include "frontend/svg_art.h"
#include "frontend/town_layer.h"
#include "frontend/town_plan.h"
#include "frontend/world_item.h"

namespace engine {
class Engine;
}

namespace frontend {

struct UiTree;

/// Draws the world onto one SDL_Renderer, keeping what it learns between frames.
class ArtWorld {
  public:
    /// Reads the drawings of `art_folder` (SvgArt::default_folder() when "").
    ArtWorld(SDL_Renderer* renderer, const std::string& art_folder = "");

    /// Draws the world through `view` (the main camera's, shaken on a hit), timed by the
    /// engine's real time; `game_frame` is false for a picture (nothing moves on then).
    void draw(Painter& painter, const engine::Engine& engine, const WorldView& view,
              const UiTree& ui, bool game_frame);

    /// The drawings, for the screens too.
    SvgArt& art() { return art_; }
    /// The cached town, for tests and the benchmark.
    const TownLayer& town() const { return layer_; }

  private:
    void draw_item(Painter& p, const WorldItem& it, const WorldView& v);
    bool draw_sprite_item(Painter& p, const WorldItem& it, const WorldView& v);
    void draw_flat(Painter& p, const WorldItem& it, const WorldView& v);
    void draw_vehicle(Painter& p, const WorldItem& it, const WorldView& v, SDL_Texture* body,
                      SDL_Texture* trim, SDL_Color tint);
    void draw_lights(Painter& p, const WorldItem& it, const WorldView& v, float brake, float steer,
                     float speed);
    bool draw_person(Painter& p, const WorldItem& it, const WorldView& v, engine::Vec3 at,
                     float heading, float walked);
    bool draw_passenger(Painter& p, const WorldItem& it, const WorldView& v);
    void draw_bay_glow(Painter& p, const WorldItem& it, const WorldView& v);
    void draw_next_stop_arrow(Painter& p, const WorldView& v);
    void draw_showroom(Painter& p, CanvasPoint stand, float radius);

    SvgArt art_;
    TownLayer layer_;
    bool town_shown_ = false;
    TownPlan plan_;
    MotionTracker motion_;
    // When each group of passengers was first seen shown (engine real seconds).
    std::unordered_map<const engine::GameObject*, double> groups_;
    double now_ = 0, last_ = -1;
    float dt_ = 0;
    float ring_fill_ = 0;
    bool ring_on_ = false;
    bool driving_ = false;
    const engine::GameObject* door_ = nullptr;
    const WorldItem* next_stop_ = nullptr;
    std::vector<WorldItem> items_;
};

}  // namespace frontend
