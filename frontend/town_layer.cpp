#include "frontend/town_layer.h"

#include <algorithm>
#include <chrono>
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

namespace {
// Adds the time of its scope to a counter.
struct Stopwatch {
    double& total;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    ~Stopwatch() {
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};
}  // namespace

void TownLayer::paint_band(const TownPlan& plan, Picture& p, int band) {
    Stopwatch watch{own_seconds_};
    const int rows = TownLayer::kSide / kBands;
    const int top = band < 0 ? 0 : band * rows;
    const int height =
        band < 0 ? TownLayer::kSide : (band == kBands - 1 ? TownLayer::kSide - top : rows);
    const SDL_Rect clip{0, top, TownLayer::kSide, height};
    SDL_RenderSetClipRect(p.renderer.get(), &clip);
    const CanvasRect area{0, static_cast<float>(top), kSide, static_cast<float>(height)};
    p.painter->fill_rect(area, plan.grass);
    const WorldView north_up(p.centre, p.scale, 0, {kSide / 2, kSide / 2});
    paint_town(*p.painter, *p.art, plan, north_up, area);
    SDL_RenderSetClipRect(p.renderer.get(), nullptr);
    SDL_RenderFlush(p.renderer.get());
    ++p.version;
    // A picture painted behind the shown one goes up to the screen's renderer band by band
    // too, so the swap does not stall a frame on the whole picture's upload.
    if (band == 0) p.bands_sent = 0;
    if (band >= 0 && p.texture &&
        SDL_UpdateTexture(p.texture.get(), &clip,
                          static_cast<const std::uint8_t*>(p.surface->pixels) +
                              static_cast<size_t>(top) * p.surface->pitch,
                          p.surface->pitch) == 0)
        ++p.bands_sent;
    p.uploaded = band == kBands - 1 && p.bands_sent == kBands;
}

bool TownLayer::show(Painter& painter, Picture& p, const WorldView& view, SDL_Color outside) {
    SDL_RendererInfo info{};
    const bool accelerated = SDL_GetRendererInfo(painter.sdl(), &info) == 0 &&
                             (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // Square: north up to within half a pixel at the screen's corners (about 0.04 degrees,
    // what the nearest-pixel copy itself may be off by), so a plain copy shows what a turned
    // one would. (SDL's software renderer turns even a quarter turn the slow way.)
    const bool square = std::abs(std::remainder(view.up_yaw(), 360.0f)) < 0.5f / 734 * 180 / engine::kPi;
    if (accelerated || square) {
        if (show_by_renderer(painter, p, view, !accelerated)) {
            last_copy_ = accelerated ? Copy::Renderer : Copy::Square;
            ++copies_[static_cast<int>(last_copy_)];
            return true;
        }
    }
    last_copy_ = Copy::Turned;
    ++copies_[static_cast<int>(last_copy_)];
    return show_turned(painter, p, view, outside);
}

// The part of the picture under the screen, handed to the renderer to place and turn. On the
// software renderer only north-up views come here, which it copies row by row.
bool TownLayer::show_by_renderer(Painter& painter, Picture& p, const WorldView& view,
                                 bool square) {
    SDL_Renderer* sdl = painter.sdl();
    if (!p.texture) {
        p.texture.reset(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          TownLayer::kSide, TownLayer::kSide));
        if (!p.texture) return false;
        SDL_SetTextureBlendMode(p.texture.get(), SDL_BLENDMODE_NONE);
        p.uploaded = false;
    }
    if (!p.uploaded) {
        if (SDL_UpdateTexture(p.texture.get(), nullptr, p.surface->pixels, p.surface->pitch) != 0)
            return false;
        p.uploaded = true;
    }
    // The picture's pixels under the screen's corners, and the box round them.
    float x0 = kSide, y0 = kSide, x1 = 0, y1 = 0;
    for (CanvasPoint c : kCorners) {
        engine::Vec3 w = view.to_world(c);
        const float px = kSide / 2 + (w.x - p.centre.x) * p.scale;
        const float py = kSide / 2 - (w.z - p.centre.z) * p.scale;
        x0 = std::min(x0, px), x1 = std::max(x1, px);
        y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    SDL_Rect src{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
    src.w = static_cast<int>(std::ceil(x1)) + 1 - src.x;
    src.h = static_cast<int>(std::ceil(y1)) + 1 - src.y;
    SDL_Rect all{0, 0, TownLayer::kSide, TownLayer::kSide};
    if (!SDL_IntersectRect(&src, &all, &src)) return false;
    // Where the middle of that box lands, and the picture's north turned onto the screen.
    const float mx = src.x + src.w / 2.0f, my = src.y + src.h / 2.0f;
    const engine::Vec3 middle = p.centre + engine::Vec3{(mx - kSide / 2) / p.scale, 0,
                                                        -(my - kSide / 2) / p.scale};
    const CanvasPoint at = view.to_canvas(middle);
    const double angle = square ? 0.0 : -view.up_yaw();
    const SDL_FRect dst{at.x - src.w / 2.0f, at.y - src.h / 2.0f, static_cast<float>(src.w),
                        static_cast<float>(src.h)};
    if (angle == 0) return SDL_RenderCopyF(sdl, p.texture.get(), &src, &dst) == 0;
    return SDL_RenderCopyExF(sdl, p.texture.get(), &src, &dst, angle, nullptr, SDL_FLIP_NONE) == 0;
}

// The turned copy: each screen pixel's centre mapped back into the picture, block by block.
bool TownLayer::show_turned(Painter& painter, const Picture& p, const WorldView& view,
                            SDL_Color outside) {
    bool ready = false;
    {
        Stopwatch watch{own_seconds_};
        ready = prepare_turned(painter, p, view, outside);
    }
    if (ready) turned_.present(painter);
    return ready;
}

bool TownLayer::prepare_turned(Painter& painter, const Picture& p, const WorldView& view,
                               SDL_Color outside) {
    auto to_picture = [&](float x, float y) {
        engine::Vec3 w = view.to_world({x, y});
        return SDL_FPoint{kSide / 2 + (w.x - p.centre.x) * p.scale,
                          kSide / 2 - (w.z - p.centre.z) * p.scale};
    };
    const SDL_FPoint o = to_picture(0.5f, 0.5f), ox = to_picture(1.5f, 0.5f),
                     oy = to_picture(0.5f, 1.5f);
    // 16.16 fixed point: the picture's position of pixel (0, 0) and its steps along x and y.
    auto fixed = [](float v) { return static_cast<std::int64_t>(std::llround(v * 65536.0)); };
    const TurnedCopy::Mapping m{fixed(o.x),        fixed(o.y),        fixed(ox.x - o.x),
                                fixed(ox.y - o.y), fixed(oy.x - o.x), fixed(oy.y - o.y)};
    std::uint32_t fill = 0;
    SDL_Color px{outside.r, outside.g, outside.b, 255};
    static_assert(sizeof(SDL_Color) == sizeof(std::uint32_t));
    std::memcpy(&fill, &px, sizeof fill);  // RGBA32 is R, G, B, A in memory on every machine
    // Which picture, as painted now: its pixels change with every band painted into it.
    const std::uint64_t id =
        reinterpret_cast<std::uintptr_t>(p.surface.get()) * 1000003u + p.version;
    return turned_.prepare(painter, *p.surface, id, m, fill);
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
