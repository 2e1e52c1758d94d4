#pragma once
// The desktop window: 1280 x 720 to start with, resizable, the canvas
// letterboxed inside it whatever its shape.
#include <memory>
#include <string>

#include "frontend/sdl_handles.h"

namespace frontend {

/// An open window with a renderer. SDL's video part stays up while it lives.
class Window {
  public:
    /// Opens the window, or returns nullptr and says why in `why` (no display,
    /// no video driver, no renderer).
    static std::unique_ptr<Window> open(const std::string& title, std::string* why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The SDL window, owned by this object.
    SDL_Window* sdl_window() const { return window_.get(); }
    /// The window's renderer, owned by this object.
    SDL_Renderer* sdl_renderer() const { return renderer_.get(); }
    /// The text in the window's title bar.
    void set_title(const std::string& title);

  private:
    Window() = default;
    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> renderer_;
};

}  // namespace frontend
