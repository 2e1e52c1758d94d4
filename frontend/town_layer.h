#pragma once
// The still town as a cached picture. Drawing the town's pavements, roads,
// roofs and trees afresh every frame costs the software renderer far more than a
// frame has, and they never move; so they are painted north up into a square
// picture around the camera (in memory, by a software renderer of its own), and
// each frame copies the part the camera sees onto the screen, turned with the
// camera. How it is turned depends on the screen's renderer:
// - one that is accelerated holds the picture as a texture (uploaded once a
//   picture) and turns the part in view itself: the game does no work per pixel;
// - the software renderer copies it square when the camera looks along an axis
//   (the picture's rows straight onto the screen's), and otherwise the game turns
//   it (TurnedCopy: only what comes into view while the turn holds; SDL's own
//   turned copy of a surface, and its triangles, read the picture across its
//   rows and cost several frames' time).
//
// Painting a whole picture takes about a frame's time itself, so it is never
// done in one frame while the game runs: once the camera has used half the room
// the picture leaves around it, the next picture (around where the camera is
// then) is painted behind the shown one a band at a time over a few frames, and
// swapped in when done. Only a picture that cannot show the camera's view at all
// (the first one, a new zoom, a changed town) is painted in one go.
#include <memory>
#include <string>

#include "frontend/painter.h"
#include "frontend/svg_art.h"
#include "frontend/town_plan.h"
#include "frontend/turned_copy.h"

namespace frontend {

/// The cached pictures of a town plan, shown through one SDL_Renderer.
class TownLayer {
  public:
    /// Pixels on a side of a picture: wider than the canvas's diagonal, so the
    /// camera can turn and travel a way before the next is needed.
    static constexpr int kSide = 2048;
    /// Bands a picture painted behind the shown one is split into, one a frame.
    static constexpr int kBands = 8;

    /// The pictures draw with the drawings of `art_folder`.
    explicit TownLayer(std::string art_folder) : folder_(std::move(art_folder)) {}

    /// Draws `plan` as seen through `view` onto the painter's canvas, painting pictures
    /// as needed; false when no picture can be made (nothing drawn then).
    bool draw(Painter& painter, const TownPlan& plan, const WorldView& view);
    /// How many pictures were finished (for tests and the benchmark).
    long paints() const { return paints_; }
    /// How the last frame's copy was made, and how many of each so far (for tests and the
    /// benchmark).
    enum class Copy { None, Renderer, Square, Turned };
    Copy last_copy() const { return last_copy_; }
    /// Seconds spent so far on the layer's own work: painting pictures and turning the copy
    /// itself (what it hands to the renderer to place or turn is the renderer's work).
    double own_seconds() const { return own_seconds_; }
    /// Screen pixels the layer turned itself so far.
    long pixels_turned() const { return turned_.pixels_turned(); }
    long copies(Copy kind) const { return copies_[static_cast<int>(kind)]; }

  private:
    struct Picture {
        SdlPtr<SDL_Surface> surface;
        SdlPtr<SDL_Renderer> renderer;
        std::unique_ptr<Painter> painter;
        std::unique_ptr<SvgArt> art;
        std::uint64_t signature = 0;
        float scale = 0;
        engine::Vec3 centre;
        bool ready = false;
        SdlPtr<SDL_Texture> texture;  ///< the picture on the screen's renderer, when it is used
        bool uploaded = false;        ///< the texture holds the picture as painted now
        std::uint64_t version = 0;    ///< counts the paints into it
        int bands_sent = 0;           ///< bands of the picture under way sent to the texture
    };

    bool make(Picture& p);
    static bool covers(const Picture& p, const WorldView& view, float inset_px);
    void paint_band(const TownPlan& plan, Picture& p, int band);
    bool show(Painter& painter, Picture& p, const WorldView& view, SDL_Color outside);
    bool show_by_renderer(Painter& painter, Picture& p, const WorldView& view, bool square);
    bool show_turned(Painter& painter, const Picture& p, const WorldView& view, SDL_Color outside);
    bool prepare_turned(Painter& painter, const Picture& p, const WorldView& view,
                        SDL_Color outside);

    std::string folder_;
    Picture shown_, next_;
    TurnedCopy turned_;
    int next_band_ = -1;  ///< the band of `next_` painted next; -1 when none is under way
    bool failed_ = false;
    long paints_ = 0;
    Copy last_copy_ = Copy::None;
    double own_seconds_ = 0;
    long copies_[4] = {};
};

}  // namespace frontend
