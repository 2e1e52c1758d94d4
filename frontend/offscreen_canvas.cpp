/*
 * Sets up a software renderer that draws into a memory surface, and reads the pixels back. Both
 * read paths flush SDL's queued draws before touching the surface, or recent drawing could be
 * absent.
 */
#include "frontend/offscreen_canvas.h"

#include <cstring>
#include <stdexcept>

namespace frontend {

OffscreenCanvas::OffscreenCanvas(const std::string& art_folder)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth),
                                              static_cast<int>(kCanvasHeight), 32,
                                              SDL_PIXELFORMAT_RGBA32)) {
    if (!surface_)
        throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    // The software renderer writes into the surface, so the surface must outlive it. The member
    // order sees to that, as members are destroyed in reverse.
    sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!sdl_) throw std::runtime_error(std::string("cannot draw a picture: ") + SDL_GetError());
    renderer_ = std::make_unique<Renderer>(sdl_.get(), art_folder);
}

SDL_Color OffscreenCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    SDL_RenderFlush(sdl_.get());  // draws still queued reach the surface first
    // RGBA32 is R, G, B, A in memory order whatever the byte order of the machine.
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) +
                    static_cast<size_t>(y) * surface_->pitch + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<std::uint8_t> OffscreenCanvas::rgba() const {
    SDL_RenderFlush(sdl_.get());
    // Rows are copied one by one because the surface's pitch may exceed width times 4; the result
    // has no padding.
    const size_t row = static_cast<size_t>(surface_->w) * 4;
    std::vector<std::uint8_t> out(row * surface_->h);
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(out.data() + row * y,
                    static_cast<const std::uint8_t*>(surface_->pixels) +
                        static_cast<size_t>(y) * surface_->pitch,
                    row);
    // Byte 3 of each pixel is alpha, forced to 255 whatever blending left there.
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

}  // namespace frontend
