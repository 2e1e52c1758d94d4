/*
 * Shows a town plan by painting it north up into large square pictures in memory and copying the
 * visible part, turned, to the canvas each frame. For each call, draw checks whether the shown
 * picture covers the view, repaints it whole if not, or starts a second picture when the view
 * nears the edge. That second picture gains one band per call and then trades places with the
 * shown one. The copy reads the picture's surface directly, so painting has to be flushed before
 * show runs.
 */
#include "frontend/town_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "frontend/town_painter.h"

namespace frontend {
namespace {

constexpr float kSide = static_cast<float>(TownLayer::kSide);
// Half the room a picture leaves around the canvas's corners, turned any way.
constexpr float kSoftInset = (kSide - 1470) / 4;
constexpr int kWidth = static_cast<int>(kCanvasWidth), kHeight = static_cast<int>(kCanvasHeight);
constexpr int kBlock = 16;  // screen pixels on a side of one block of the turned copy

constexpr CanvasPoint kCorners[4] = {
    {0, 0}, {kCanvasWidth, 0}, {kCanvasWidth, kCanvasHeight}, {0, kCanvasHeight}};

}  // namespace

// The picture is a square, so if the four canvas corners fall inside it, everything between them
// does too. A positive inset shrinks the square, which makes the test fail earlier, while the view
// is still fully covered.
bool TownLayer::covers(const Picture& p, const WorldView& view, float inset_px) {
    if (!p.ready || std::abs(view.scale() - p.scale) > 1e-4f * p.scale) return false;
    // Half the usable side in world units: at 10 pixels a unit this is 102.4 with no inset and
    // 87.95 with kSoftInset, which is 144.5 pixels.
    const float half = (kSide / 2 - inset_px) / p.scale;
    for (CanvasPoint c : kCorners) {
        engine::Vec3 w = view.to_world(c);
        if (std::abs(w.x - p.centre.x) > half || std::abs(w.z - p.centre.z) > half) return false;
    }
    return true;
}

bool TownLayer::make(Picture& p) {
    // The painter is created only after the surface and renderer succeed, so its presence marks a
    // picture that is ready to paint into.
    if (p.painter) return true;
    p.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, TownLayer::kSide, TownLayer::kSide, 32,
                                                   SDL_PIXELFORMAT_RGBA32));
    if (!p.surface) return false;
    p.renderer.reset(SDL_CreateSoftwareRenderer(p.surface.get()));
    if (!p.renderer) return false;
    p.painter = std::make_unique<Painter>(p.renderer.get());
    SDL_RenderSetLogicalSize(p.renderer.get(), 0, 0);  // the picture is not the canvas
    p.art = std::make_unique<SvgArt>(p.renderer.get(), folder_);
    return true;
}

// A negative band paints the whole picture. Otherwise a band is 2048 / 8 = 256 rows, so band 3
// covers rows 768 to 1023, and the last band takes whatever rows remain.
void TownLayer::paint_band(const TownPlan& plan, Picture& p, int band) {
    const int rows = TownLayer::kSide / kBands;
    const int top = band < 0 ? 0 : band * rows;
    const int height =
        band < 0 ? TownLayer::kSide : (band == kBands - 1 ? TownLayer::kSide - top : rows);
    const SDL_Rect clip{0, top, TownLayer::kSide, height};
    // A shape that crosses a band's edge is drawn again for each band it touches; the clip keeps
    // it from painting over rows of a finished band.
    SDL_RenderSetClipRect(p.renderer.get(), &clip);
    const CanvasRect area{0, static_cast<float>(top), kSide, static_cast<float>(height)};
    p.painter->fill_rect(area, plan.grass);
    const WorldView north_up(p.centre, p.scale, 0, {kSide / 2, kSide / 2});
    paint_town(*p.painter, *p.art, plan, north_up, area);
    SDL_RenderSetClipRect(p.renderer.get(), nullptr);
    // SDL may queue drawing commands, and show reads the surface's memory without going through
    // the renderer, so they must be carried out here.
    SDL_RenderFlush(p.renderer.get());
}

// The turned copy: each screen pixel's centre mapped back into the picture, block by block.
bool TownLayer::show(Painter& painter, const Picture& p, const WorldView& view, SDL_Color outside) {
    if (!frame_) {
        frame_.reset(SDL_CreateTexture(painter.sdl(), SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight));
        if (!frame_) return false;
        SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    // Locked memory need not hold the previous frame, so the loops below write every pixel, using
    // the fill colour where the picture has none.
    if (SDL_LockTexture(frame_.get(), nullptr, &pixels, &pitch) != 0) return false;
    // World z grows northwards while picture rows grow downwards, hence the minus on z.
    auto to_picture = [&](float x, float y) {
        engine::Vec3 w = view.to_world({x, y});
        return SDL_FPoint{kSide / 2 + (w.x - p.centre.x) * p.scale,
                          kSide / 2 - (w.z - p.centre.z) * p.scale};
    };
    // Pixel centres lie at half coordinates. Three of them are enough because the mapping is a
    // turn, a scale and a shift, so each step along x or y moves by a constant amount in the
    // picture.
    const SDL_FPoint o = to_picture(0.5f, 0.5f), ox = to_picture(1.5f, 0.5f),
                     oy = to_picture(0.5f, 1.5f);
    // 16.16 fixed point: the picture's position of pixel (0, 0) and its steps along x and y.
    auto fixed = [](float v) { return static_cast<std::int64_t>(std::llround(v * 65536.0)); };
    const std::int64_t u0 = fixed(o.x), v0 = fixed(o.y);
    const std::int64_t dux = fixed(ox.x - o.x), dvx = fixed(ox.y - o.y);
    const std::int64_t duy = fixed(oy.x - o.x), dvy = fixed(oy.y - o.y);
    const auto* src = static_cast<const std::uint32_t*>(p.surface->pixels);
    const int src_pitch = p.surface->pitch / 4;
    std::uint32_t fill = 0;
    SDL_Color px{outside.r, outside.g, outside.b, 255};
    static_assert(sizeof(SDL_Color) == sizeof(std::uint32_t));
    std::memcpy(&fill, &px, sizeof fill);  // RGBA32 is R, G, B, A in memory on every machine
    // Comparing before the shift keeps both indices within 0 to 2047; a position just below zero
    // is rejected instead of being rounded into a neighbouring row.
    const std::int64_t limit = static_cast<std::int64_t>(TownLayer::kSide) << 16;
    for (int by = 0; by < kHeight; by += kBlock)
        for (int bx = 0; bx < kWidth; bx += kBlock)
            for (int y = by; y < std::min(by + kBlock, kHeight); ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                             static_cast<size_t>(y) * pitch);
                // Each row of a block starts from the origin's position, so rounding does not
                // depend on the order in which blocks are visited.
                std::int64_t u = u0 + dux * bx + duy * y, v = v0 + dvx * bx + dvy * y;
                for (int x = bx; x < std::min(bx + kBlock, kWidth); ++x, u += dux, v += dvx)
                    row[x] = (u >= 0 && v >= 0 && u < limit && v < limit)
                                 ? src[static_cast<size_t>(v >> 16) * src_pitch + (u >> 16)]
                                 : fill;
            }
    SDL_UnlockTexture(frame_.get());
    painter.draw_texture(frame_.get(), nullptr, {0, 0, kCanvasWidth, kCanvasHeight},
                         SDL_Color{255, 255, 255, 255});
    return true;
}

bool TownLayer::draw(Painter& painter, const TownPlan& plan, const WorldView& view) {
    // A failure is remembered, so later calls return false at once without trying to allocate
    // again.
    if (plan.empty() || failed_) return false;
    if (!make(shown_) || !make(next_)) {
        failed_ = true;
        return false;
    }
    if (shown_.signature != plan.signature || !covers(shown_, view, 0)) {
        // Nothing shown fits: paint the picture in one go.
        shown_.centre = view.centre();
        shown_.scale = view.scale();
        shown_.signature = plan.signature;
        paint_band(plan, shown_, -1);
        shown_.ready = true;
        // Drops any picture being painted behind, since it was begun for a view or plan that may
        // no longer apply.
        next_band_ = -1;
        ++paints_;
        if (!next_.ready) {
            // Each picture rasterises the drawings for its own renderer: the one painted
            // behind is painted once now too, so its first band later costs no more than a band.
            next_.centre = shown_.centre;
            next_.scale = shown_.scale;
            next_.signature = shown_.signature;
            paint_band(plan, next_, -1);
            next_.ready = true;
        }
    } else if (next_band_ < 0 && !covers(shown_, view, kSoftInset)) {
        // Centre, scale and signature are fixed here for all eight bands; following the camera
        // between bands would leave them misaligned. A changed plan cannot mix into them, because
        // the signature test above then repaints everything.
        next_.centre = view.centre();
        next_.scale = view.scale();
        next_.signature = plan.signature;
        next_.ready = false;
        next_band_ = 0;
    }
    // The first band is painted in the same call that starts the picture, so the swap comes in the
    // eighth call, and that call already shows the new picture.
    if (next_band_ >= 0) {
        paint_band(plan, next_, next_band_++);
        if (next_band_ == kBands) {
            next_.ready = true;
            std::swap(shown_, next_);
            next_band_ = -1;
            ++paints_;
        }
    }
    if (!show(painter, shown_, view, plan.grass)) {
        failed_ = true;
        return false;
    }
    return true;
}

}  // namespace frontend
