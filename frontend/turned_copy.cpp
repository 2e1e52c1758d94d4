/*
 * Keeps a turned copy of a picture in a screen-sized ring texture and refreshes as little of it as
 * the camera's movement allows. prepare compares the new mapping with the one the ring was filled
 * under, then either refills everything or turns only the strips that came into view; turn does
 * the pixel work and splits areas that run over the ring's edge. present reads the result back
 * from the current offset, so it has to follow a successful prepare. Buffer coordinates grow
 * without wrapping during a session, and only their place in the ring is wrapped.
 */
#include "frontend/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace frontend {
namespace {

constexpr int kWidth = static_cast<int>(kCanvasWidth), kHeight = static_cast<int>(kCanvasHeight);
constexpr int kBlock = 16;  // screen pixels on a side of one block of the turned copy
// Half a pixel over the screen's half diagonal, in 16.16 steps: a turn or zoom that moves the
// corners less than that keeps the pixels already turned.
constexpr std::int64_t kStepTolerance = 65536 / 2 / 734;

// The % operator keeps the sign of a, so negative offsets need lifting into range: wrap(-3, 100)
// gives 97.
long wrap(long a, long n) {
    const long r = a % n;
    return r < 0 ? r + n : r;
}

}  // namespace

// Turns buffer pixels [x0, x0 + w) x [y0, y0 + h) into the ring, wrapped piece by piece.
void TurnedCopy::turn(const SDL_Surface& picture, long x0, long y0, int w, int h,
                      std::uint32_t outside) {
    if (w <= 0 || h <= 0) return;
    const auto* src = static_cast<const std::uint32_t*>(picture.pixels);
    // The pitch is in bytes, but src steps in whole four-byte pixels.
    const int src_pitch = picture.pitch / 4;
    // One limit serves both axes because the picture is square.
    const std::int64_t limit = static_cast<std::int64_t>(picture.w) << 16;
    const Mapping& m = session_;
    const long tx0 = wrap(x0, kWidth), ty0 = wrap(y0, kHeight);
    // The part that fits before the ring's edge; the remainder starts again at 0. In a ring 100
    // wide, 30 columns from 90 split into 10 at 90 and 20 at 0. This covers one wrap, so w and h
    // must not exceed the ring's size.
    const int wa = static_cast<int>(std::min<long>(w, kWidth - tx0)),
              ha = static_cast<int>(std::min<long>(h, kHeight - ty0));
    const struct {
        long bx, by;  // buffer corner of the piece
        int tx, ty, w, h;
    } pieces[4] = {{x0, y0, static_cast<int>(tx0), static_cast<int>(ty0), wa, ha},
                   {x0 + wa, y0, 0, static_cast<int>(ty0), w - wa, ha},
                   {x0, y0 + ha, static_cast<int>(tx0), 0, wa, h - ha},
                   {x0 + wa, y0 + ha, 0, 0, w - wa, h - ha}};
    for (const auto& piece : pieces) {
        if (piece.w <= 0 || piece.h <= 0) continue;
        const SDL_Rect r{piece.tx, piece.ty, piece.w, piece.h};
        void* pixels = nullptr;
        int pitch = 0;
        // Locked memory is write-only and need not hold the old pixels, so the loops below fill
        // the whole rectangle, including what falls off the picture.
        if (SDL_LockTexture(ring_.get(), &r, &pixels, &pitch) != 0) continue;
        for (int by = 0; by < piece.h; by += kBlock)
            for (int bx = 0; bx < piece.w; bx += kBlock)
                for (int y = by; y < std::min(by + kBlock, piece.h); ++y) {
                    auto* row = reinterpret_cast<std::uint32_t*>(
                        static_cast<std::uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
                    // Sampling uses unwrapped buffer coordinates, whereas row and x address the
                    // locked piece. Each block row starts from the full products and then steps by
                    // addition, which is exact in integers.
                    const std::int64_t X = piece.bx + bx, Y = piece.by + y;
                    std::int64_t u = m.u0 + m.dux * X + m.duy * Y;
                    std::int64_t v = m.v0 + m.dvx * X + m.dvy * Y;
                    for (int x = bx; x < std::min(bx + kBlock, piece.w); ++x, u += m.dux, v += m.dvx)
                        row[x] = (u >= 0 && v >= 0 && u < limit && v < limit)
                                     ? src[static_cast<size_t>(v >> 16) * src_pitch + (u >> 16)]
                                     : outside;
                }
        SDL_UnlockTexture(ring_.get());
        turned_ += static_cast<long>(piece.w) * piece.h;
    }
}

bool TurnedCopy::prepare(Painter& painter, const SDL_Surface& picture, std::uint64_t picture_id,
                         const Mapping& m, std::uint32_t outside) {
    if (!ring_) {
        ring_.reset(SDL_CreateTexture(painter.sdl(), SDL_PIXELFORMAT_RGBA32,
                                      SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight));
        if (!ring_) return false;
        // The copies replace what is on the target instead of blending with it.
        SDL_SetTextureBlendMode(ring_.get(), SDL_BLENDMODE_NONE);
        held_ = false;
    }
    const Mapping& s = session_;
    // The steps are compared with the session's and not with last frame's, so a slow turn cannot
    // creep past the tolerance unnoticed. The tolerance comes to 44, and 44 * 734 = 32296 stays
    // under half a pixel, 32768.
    bool fresh = !held_ || picture_id != picture_id_ || std::abs(m.dux - s.dux) > kStepTolerance ||
                 std::abs(m.dvx - s.dvx) > kStepTolerance ||
                 std::abs(m.duy - s.duy) > kStepTolerance || std::abs(m.dvy - s.dvy) > kStepTolerance;
    long ox = 0, oy = 0;
    if (!fresh) {
        // The buffer offset whose pixels this frame's mapping puts where they are.
        const double det = static_cast<double>(s.dux) * s.dvy - static_cast<double>(s.duy) * s.dvx;
        // Without an inverse there is no offset to solve for, so everything is turned again.
        if (std::abs(det) < 1) {
            fresh = true;
        } else {
            const double du = static_cast<double>(m.u0 - s.u0), dv = static_cast<double>(m.v0 - s.v0);
            // Solves the session's mapping for the buffer pixel that lands on this frame's origin.
            // With no turn and steps of 65536, a du of 196608 gives ox = 3.
            ox = std::lround((du * s.dvy - dv * s.duy) / det);
            oy = std::lround((dv * s.dux - du * s.dvx) / det);
            // After a move of a whole screen nothing held is still in view. This also keeps the
            // strips below within the size turn can handle.
            fresh = std::abs(ox - ox_) >= kWidth || std::abs(oy - oy_) >= kHeight;
        }
    }
    if (fresh) {
        session_ = m;
        picture_id_ = picture_id;
        ox = oy = 0;
        turn(picture, 0, 0, kWidth, kHeight, outside);
    } else {
        // Rows newly in view across the whole width, then columns newly in view beside them.
        if (oy > oy_) turn(picture, ox, oy_ + kHeight, kWidth, static_cast<int>(oy - oy_), outside);
        if (oy < oy_) turn(picture, ox, oy, kWidth, static_cast<int>(oy_ - oy), outside);
        // Rows present both before and now; the row strips already cover the full width elsewhere.
        // With a height of 100 and a move from 0 to 10, kept_top is 10 and kept_rows is 90.
        const long kept_top = std::max(oy, oy_), kept_rows = std::min(oy, oy_) + kHeight - kept_top;
        if (ox > ox_)
            turn(picture, ox_ + kWidth, kept_top, static_cast<int>(ox - ox_),
                 static_cast<int>(kept_rows), outside);
        if (ox < ox_)
            turn(picture, ox, kept_top, static_cast<int>(ox_ - ox), static_cast<int>(kept_rows),
                 outside);
    }
    // Stored only after the strips are turned, as they are worked out from the previous offset.
    ox_ = ox;
    oy_ = oy;
    held_ = true;
    return true;
}

// The screen is the ring read from the offset: up to four plain copies.
void TurnedCopy::present(Painter& painter) const {
    if (!ring_ || !held_) return;
    const long ox = ox_, oy = oy_;
    // Where the screen's top left corner lies in the ring. With tx = 30 in a width of 100, ring
    // columns 30 to 99 go to screen column 0 and columns 0 to 29 go to 70. When tx is 0 the second
    // piece is empty and is skipped.
    const int tx = static_cast<int>(wrap(ox, kWidth)), ty = static_cast<int>(wrap(oy, kHeight));
    const SDL_Color white{255, 255, 255, 255};
    for (auto [sx, sw, dx] : {std::tuple{tx, kWidth - tx, 0}, std::tuple{0, tx, kWidth - tx}})
        for (auto [sy, sh, dy] : {std::tuple{ty, kHeight - ty, 0}, std::tuple{0, ty, kHeight - ty}}) {
            if (sw <= 0 || sh <= 0) continue;
            const SDL_Rect src{sx, sy, sw, sh};
            painter.draw_texture(ring_.get(), &src,
                                 {static_cast<float>(dx), static_cast<float>(dy),
                                  static_cast<float>(sw), static_cast<float>(sh)},
                                 white);
        }
}

}  // namespace frontend
