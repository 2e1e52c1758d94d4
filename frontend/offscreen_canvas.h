#pragma once
// A 1280 x 720 picture in memory with SDL's software renderer on it: needs no
// video driver, so screenshots, tests and benchmarks draw the way the window does.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/renderer.h"
#include "frontend/sdl_handles.h"

namespace frontend {

/// A software-rendered canvas with a Renderer bound to it.
class OffscreenCanvas {
  public:
    /// Throws std::runtime_error when SDL cannot make the surface or the renderer. Draws
    /// with the drawings of `art_folder` (the shipped ones when "").
    explicit OffscreenCanvas(const std::string& art_folder = "");

    /// The Renderer drawing onto the picture.
    Renderer& renderer() { return *renderer_; }
    /// The software renderer under it.
    SDL_Renderer* sdl() const { return sdl_.get(); }
    /// The pixel at canvas point (x, y) as drawn so far; (0,0,0,0) off the canvas.
    SDL_Color pixel(int x, int y) const;
    /// The whole picture as tightly packed RGBA rows, top row first, opaque.
    std::vector<std::uint8_t> rgba() const;

  private:
    SdlPtr<SDL_Surface> surface_;
    SdlPtr<SDL_Renderer> sdl_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace frontend
