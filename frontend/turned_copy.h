#pragma once
// The town's picture turned onto the screen by the game itself, for a renderer
// that cannot turn it fast (SDL's software one). Each screen pixel's centre is
// mapped back into the picture and the nearest pixel taken, walking the screen in
// small blocks so the reads stay close together in the picture whatever the turn.
//
// While the turn and the zoom hold (to within half a pixel at the screen's
// corners) and only the camera travels, last frame's pixels are kept: they live
// in a texture used as a ring (buffer pixel X, Y at X mod width, Y mod height),
// the screen is that ring read from this frame's offset (up to four plain copies
// by the renderer), and only the strips newly in view are turned. The offset is
// rounded to whole pixels, so the picture lies within half a pixel of where a
// fresh copy would put it, as the nearest-pixel copy itself does.
#include <cstdint>

#include "frontend/painter.h"
#include "frontend/sdl_handles.h"

namespace frontend {

class TurnedCopy {
  public:
    /// Where each screen pixel's centre falls in the picture, in 16.16 fixed point: pixel
    /// (x, y) at (u0 + dux x + duy y, v0 + dvx x + dvy y).
    struct Mapping {
        std::int64_t u0 = 0, v0 = 0, dux = 0, dvx = 0, duy = 0, dvy = 0;
    };

    /// Brings the ring up to `picture` (RGBA32, square) seen through `m`: the game's work.
    /// Pixels mapped off it get `outside` (RGBA32 in memory). `picture_id` changes whenever
    /// its pixels do. False when the renderer refuses a texture.
    bool prepare(Painter& painter, const SDL_Surface& picture, std::uint64_t picture_id,
                 const Mapping& m, std::uint32_t outside);
    /// Copies the ring onto the whole canvas from this frame's offset: the renderer's work.
    void present(Painter& painter) const;
    /// Screen pixels turned so far (the rest were kept from earlier frames).
    long pixels_turned() const { return turned_; }

  private:
    void turn(const SDL_Surface& picture, long x0, long y0, int w, int h, std::uint32_t outside);

    SdlPtr<SDL_Texture> ring_;
    std::uint64_t picture_id_ = 0;
    Mapping session_;      // the mapping of buffer pixel (0, 0) and its steps
    long ox_ = 0, oy_ = 0;  // this frame's screen pixel (0, 0) in the buffer
    bool held_ = false;    // the ring holds the screen at (ox_, oy_)
    long turned_ = 0;
};

}  // namespace frontend
