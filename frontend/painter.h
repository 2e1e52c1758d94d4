#pragma once
// Drawing primitives on the 1280 x 720 canvas for everything the front end
// shows: filled shapes, arcs, textures and text. Shapes go through
// SDL_RenderGeometry so the same code runs on the GPU renderers and on the
// software renderer used for screenshots and tests.
#include <span>
#include <string>

#include "frontend/sdl_handles.h"
#include "frontend/text_cache.h"
#include "frontend/texture_cache.h"
#include "frontend/ui_tree.h"
#include "frontend/world_view.h"

namespace engine {
struct Color;
}

namespace frontend {

/// An engine colour (0..1 floats) as 8-bit RGBA, clamped.
SDL_Color to_sdl(const engine::Color& c);
/// The colour with its red, green and blue scaled by `factor`.
SDL_Color darker(SDL_Color c, float factor);
/// The colour as a grey halfway between its own brightness and mid grey (a disabled control).
SDL_Color greyed(SDL_Color c);

/// Draws onto one SDL_Renderer in canvas units; owns the renderer's text and
/// texture caches.
class Painter {
  public:
    /// Borrows `renderer` and sets its logical size to the canvas.
    explicit Painter(SDL_Renderer* renderer);

    /// The renderer drawn on.
    SDL_Renderer* sdl() const { return renderer_; }
    /// The rendered strings of this renderer.
    TextCache& text_cache() { return text_; }
    /// The uploaded engine textures of this renderer.
    TextureCache& textures() { return textures_; }

    /// Fills the whole canvas.
    void clear(SDL_Color c);
    /// A rectangle, blended by the colour's alpha.
    void fill_rect(const CanvasRect& r, SDL_Color c);
    /// A frame `thickness` wide just inside `r`.
    void outline_rect(const CanvasRect& r, SDL_Color c, float thickness);
    /// A convex polygon.
    void fill_polygon(std::span<const CanvasPoint> points, SDL_Color c);
    /// A rectangle with corners rounded by `radius` canvas units.
    void fill_rounded_rect(const CanvasRect& r, float radius, SDL_Color c);
    /// A texture stretched over `w` x `h` canvas units around `centre`, turned
    /// clockwise by `degrees`, tinted.
    void draw_sprite(SDL_Texture* texture, CanvasPoint centre, float w, float h, float degrees,
                     SDL_Color tint);
    /// A texture mapped onto a quadrilateral: `corners` clockwise from its top left,
    /// `uv` the texture coordinates (0..1) of each. Opaque: the texture replaces what is under it.
    void draw_texture_quad(SDL_Texture* texture, const CanvasPoint (&corners)[4],
                           const SDL_FPoint (&uv)[4]);
    /// A disc of `radius` canvas units.
    void fill_circle(CanvasPoint centre, float radius, SDL_Color c);
    /// The part of a ring from the top, clockwise through `fraction` (0..1) of a turn.
    void fill_ring_arc(CanvasPoint centre, float outer, float inner, float fraction, SDL_Color c);
    /// `src` in texture pixels (nullptr: all of it), stretched over `dst`, tinted.
    void draw_texture(SDL_Texture* texture, const SDL_Rect* src, const CanvasRect& dst,
                      SDL_Color tint);
    /// The part of a textured rectangle swept from the top, clockwise through `fraction` of a turn.
    void draw_texture_radial(SDL_Texture* texture, const SDL_Rect& src, const CanvasRect& dst,
                             float fraction, SDL_Color tint);
    /// Text inside `rect`, lines aligned as asked, the block centred vertically;
    /// wrapped to the rect's width when `wrap`. False when nothing could be drawn.
    bool draw_text(const std::string& text, const CanvasRect& rect, int size, TextAlign align,
                   SDL_Color c, bool bold = false, bool wrap = true);

    /// Ends a drawn frame: caches drop what was not used.
    void end_frame();

  private:
    SDL_Renderer* renderer_;
    TextCache text_;
    TextureCache textures_;
};

}  // namespace frontend
