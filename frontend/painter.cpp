/*
 * Turns shapes, textures and text into SDL draw calls in canvas units. Rounded rectangles and
 * discs are built from the plain rectangle and polygon fills, and text is a cached texture drawn
 * like other textures. The renderer's blend mode is shared state: it rests at blending, and a fill
 * that switches it off puts it back. Tints live on the textures, so the drawing methods set them
 * before use. Call end_frame once a frame is drawn so that both caches can age their entries.
 */
#include "frontend/painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/ui.h"

namespace frontend {
namespace {

constexpr float kTurn = 2 * engine::kPi;

// Out-of-range values are clamped before scaling, then rounded to nearest: 0.5 gives 127.5, stored
// as 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Vertex vertex(float x, float y, SDL_Color c, float u = 0, float v = 0) {
    return SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{u, v}};
}

// Clockwise from the top on a y-down screen.
CanvasPoint on_circle(CanvasPoint c, float r, float angle) {
    return {c.x + std::sin(angle) * r, c.y - std::cos(angle) * r};
}

// One segment per two units of radius, held to 16..128 for a full turn, then cut to the swept
// fraction. Radius 100 gives 50 segments, and a quarter of that rounds up to 13.
int segments_for(float radius, float fraction) {
    int full = std::clamp(static_cast<int>(radius / 2), 16, 128);
    return std::max(1, static_cast<int>(std::ceil(full * fraction)));
}

}  // namespace

SDL_Color to_sdl(const engine::Color& c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_Color darker(SDL_Color c, float factor) {
    auto scale = [factor](Uint8 v) {
        // The clamp lets a factor above 1 brighten without wrapping: 200 * 1.5 = 300 becomes 255.
        return static_cast<Uint8>(std::clamp(std::lround(v * factor), 0L, 255L));
    };
    return {scale(c.r), scale(c.g), scale(c.b), c.a};
}

SDL_Color greyed(SDL_Color c) {
    // The weights add up to 100, so the brightness stays within 0..255. Pure red gives 7650 / 100
    // = 76, and halfway to 128 is 102.
    auto lum = static_cast<Uint8>((c.r * 30 + c.g * 59 + c.b * 11) / 100);
    auto grey = static_cast<Uint8>((lum + 128) / 2);
    return {grey, grey, grey, c.a};
}

Painter::Painter(SDL_Renderer* renderer)
    : renderer_(renderer), text_(renderer), textures_(renderer) {
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(kCanvasWidth),
                             static_cast<int>(kCanvasHeight));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::clear(SDL_Color c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Painter::fill_rect(const CanvasRect& r, SDL_Color c) {
    // Empty and negative sizes are dropped quietly; the outline and rounded shapes rely on this
    // when their side pieces shrink to nothing.
    if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect f{r.x, r.y, r.w, r.h};
    // Opaque needs no blending; the software renderer fills ten times faster without it.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &f);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::outline_rect(const CanvasRect& r, SDL_Color c, float t) {
    fill_rect({r.x, r.y, r.w, t}, c);
    fill_rect({r.x, r.y + r.h - t, r.w, t}, c);
    // The sides run between the top and bottom bars, so a translucent frame is not blended twice
    // at its corners.
    fill_rect({r.x, r.y + t, t, r.h - 2 * t}, c);
    fill_rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void Painter::fill_polygon(std::span<const CanvasPoint> points, SDL_Color c) {
    if (points.size() < 3 || c.a == 0) return;
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (const CanvasPoint& p : points) v.push_back(vertex(p.x, p.y, c));
    std::vector<int> idx;
    idx.reserve((points.size() - 2) * 3);
    // A fan from point 0, which is why the shape must be convex. Five points give the triangles
    // 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    // The software renderer blends each triangle through a scratch picture of its bounds;
    // an opaque colour needs no blending and is drawn straight, several times faster.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::fill_rounded_rect(const CanvasRect& r, float radius, SDL_Color c) {
    // Limited to half the shorter side: a 100 x 40 rectangle with radius 50 gets 20, which makes
    // its ends half circles.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    if (radius < 1) {
        fill_rect(r, c);
        return;
    }
    // The middle as rectangles (fast on every renderer), the four corners as quarter fans.
    fill_rect({r.x + radius, r.y, r.w - 2 * radius, r.h}, c);
    fill_rect({r.x, r.y + radius, radius, r.h - 2 * radius}, c);
    fill_rect({r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, c);
    const int n = std::clamp(static_cast<int>(radius / 2), 4, 16);
    // Listed in the order a clockwise sweep from the top meets them: top right, bottom right,
    // bottom left, top left. Corner k then covers the quarter turn starting at k * 90 degrees, so
    // reordering the list would turn the fans the wrong way.
    const CanvasPoint centres[4] = {{r.x + r.w - radius, r.y + radius},
                                    {r.x + r.w - radius, r.y + r.h - radius},
                                    {r.x + radius, r.y + r.h - radius},
                                    {r.x + radius, r.y + radius}};
    for (int k = 0; k < 4; ++k) {
        std::vector<CanvasPoint> fan{centres[k]};
        for (int i = 0; i <= n; ++i)
            fan.push_back(
                on_circle(centres[k], radius, kTurn / 4 * (k + static_cast<float>(i) / n)));
        fill_polygon(fan, c);
    }
}

void Painter::draw_sprite(SDL_Texture* texture, CanvasPoint centre, float w, float h, float degrees,
                          SDL_Color tint) {
    if (!texture || w <= 0 || h <= 0 || tint.a == 0) return;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // A texture rasterised for this size (its proportions kept, so a pixel off) is
    // copied pixel for pixel, whole pixels apart: far cheaper than a scaled copy.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Within two units on both axes, the texture's own size replaces the requested one: a 49 x 100
    // texture asked for at 50 x 100 is drawn at 49 x 100.
    if (std::abs(tw - w) <= 2 && std::abs(th - h) <= 2) {
        w = static_cast<float>(tw);
        h = static_cast<float>(th);
        // Rounds the left and top edges, not the centre, because an odd width puts the centre on a
        // half. With width 49 and centre 100.3, the left edge 75.8 becomes 76 and the centre
        // 100.5.
        centre = {std::round(centre.x - w / 2) + w / 2, std::round(centre.y - h / 2) + h / 2};
    }
    SDL_FRect d{centre.x - w / 2, centre.y - h / 2, w, h};
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below. A tiny negative angle lands
    // just under 360, hence the second upright test.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0) degrees += 360;
    // An upright sprite is a plain stretched copy; anything else is turned about its centre.
    if (std::abs(degrees) < 0.01f || std::abs(degrees - 360) < 0.01f)
        SDL_RenderCopyF(renderer_, texture, nullptr, &d);
    else
        SDL_RenderCopyExF(renderer_, texture, nullptr, &d, degrees, nullptr, SDL_FLIP_NONE);
}

void Painter::draw_texture_quad(SDL_Texture* texture, const CanvasPoint (&corners)[4],
                                const SDL_FPoint (&uv)[4]) {
    if (!texture) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = vertex(corners[i].x, corners[i].y, SDL_Color{255, 255, 255, 255}, uv[i].x, uv[i].y);
    // Two triangles sharing the diagonal from the first corner to the third.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    // The blend mode belongs to the texture, so the previous one is put back for later draws. The
    // starting value covers a failed query.
    SDL_BlendMode before = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &before);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, v, 4, idx, 6);
    SDL_SetTextureBlendMode(texture, before);
}

void Painter::fill_circle(CanvasPoint centre, float radius, SDL_Color c) {
    if (radius <= 0) return;
    int n = segments_for(radius, 1);
    std::vector<CanvasPoint> pts;
    pts.reserve(n);
    // Stops before i = n, since that point would repeat the first; the fan closes the outline by
    // itself.
    for (int i = 0; i < n; ++i) pts.push_back(on_circle(centre, radius, kTurn * i / n));
    fill_polygon(pts, c);
}

void Painter::fill_ring_arc(CanvasPoint centre, float outer, float inner, float fraction,
                            SDL_Color c) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0 || outer <= 0 || c.a == 0) return;
    inner = std::clamp(inner, 0.0f, outer);
    int n = segments_for(outer, fraction);
    std::vector<SDL_Vertex> v;
    v.reserve(2 * (n + 1));
    // Outer and inner points alternate, and n segments need n + 1 pairs. An inner radius of 0 puts
    // the inner points on the centre, which gives a pie slice.
    for (int i = 0; i <= n; ++i) {
        float a = kTurn * fraction * i / n;
        CanvasPoint o = on_circle(centre, outer, a), in = on_circle(centre, inner, a);
        v.push_back(vertex(o.x, o.y, c));
        v.push_back(vertex(in.x, in.y, c));
    }
    std::vector<int> idx;
    idx.reserve(6 * n);
    for (int i = 0; i < n; ++i) {
        // Each segment is a quad between neighbouring pairs, cut into two triangles: segment 1
        // uses vertices 2 to 5 as 2-3-4 and 3-5-4.
        int o0 = 2 * i, i0 = o0 + 1, o1 = o0 + 2, i1 = o0 + 3;
        idx.insert(idx.end(), {o0, i0, o1, i0, i1, o1});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void Painter::draw_texture(SDL_Texture* texture, const SDL_Rect* src, const CanvasRect& dst,
                           SDL_Color tint) {
    if (!texture || dst.w <= 0 || dst.h <= 0 || tint.a == 0) return;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, texture, src, &d);
}

// A fan from the rectangle's centre to its edge, with the corners as extra
// spokes so the swept part is exactly the rectangle's, not a polygon inside it.
void Painter::draw_texture_radial(SDL_Texture* texture, const SDL_Rect& src, const CanvasRect& dst,
                                  float fraction, SDL_Color tint) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (!texture || fraction <= 0 || dst.w <= 0 || dst.h <= 0 || tint.a == 0) return;
    const float hw = dst.w / 2, hh = dst.h / 2, end = kTurn * fraction;
    std::vector<float> angles;
    for (int i = 0, n = 64; i <= n; ++i) angles.push_back(end * i / n);
    // The angle from straight up to the top right corner: 45 degrees for a square, about 63 for a
    // 200 x 100 rectangle. The other three corners are its mirror images.
    const float corner = std::atan2(hw, hh);
    for (float a : {corner, kTurn / 2 - corner, kTurn / 2 + corner, kTurn - corner})
        if (a < end) angles.push_back(a);
    // The corner angles were appended last, and the fan joins neighbours, so unsorted spokes would
    // make triangles overlap.
    std::sort(angles.begin(), angles.end());

    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const CanvasPoint centre{dst.x + hw, dst.y + hh};
    auto make = [&](float x, float y) {
        // Maps a canvas point to its share of dst, then to a pixel of src, then to the 0..1
        // coordinates of the whole texture. This keeps the image in place while the sweep grows.
        float fu = (x - dst.x) / dst.w, fv = (y - dst.y) / dst.h;
        return vertex(x, y, tint, (src.x + fu * src.w) / tw, (src.y + fv * src.h) / th);
    };
    std::vector<SDL_Vertex> v{make(centre.x, centre.y)};
    for (float a : angles) {
        float dx = std::sin(a), dy = -std::cos(a);
        // The distance along the spoke to whichever side it meets first. A spoke parallel to a
        // side never meets it, so a huge number stands in and the other side wins: straight up in
        // a 200 x 100 rectangle gives 50.
        float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f,
                           std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
        v.push_back(make(centre.x + dx * t, centre.y + dy * t));
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    // The tint rides on the vertices; a colour mod left from an earlier draw must not add to it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

bool Painter::draw_text(const std::string& text, const CanvasRect& rect, int size, TextAlign align,
                        SDL_Color c, bool bold, bool wrap) {
    if (c.a == 0) return false;
    // A width of 0 stands for no wrapping, also used when the rectangle is narrower than one unit.
    int wrap_width = wrap && rect.w >= 1 ? static_cast<int>(rect.w) : 0;
    // The colour is not part of the lookup; it is applied as a tint when the texture is drawn, so
    // recolouring a text needs no separate request.
    const TextCache::Rendered* r = text_.get(text, size, bold, wrap_width, align);
    if (!r) return false;
    float w = static_cast<float>(r->w), h = static_cast<float>(r->h);
    float x = rect.x;
    // Text wider than the rectangle is not clipped: 140 units centred in 100 start 20 to the left
    // and overhang equally on the right.
    if (align == TextAlign::Center) x = rect.x + (rect.w - w) / 2;
    if (align == TextAlign::Right) x = rect.x + rect.w - w;
    draw_texture(r->texture.get(), nullptr, {x, rect.y + (rect.h - h) / 2, w, h}, c);
    return true;
}

void Painter::end_frame() {
    text_.end_frame();
    textures_.end_frame();
}

}  // namespace frontend
