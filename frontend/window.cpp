/*
 * Opens a resizable window with a renderer, or returns null and puts the reason in why when that
 * is given. Environment checks come before SDL starts, and the driver SDL picked is checked before
 * a window is made.
 */
#include "frontend/window.h"

#include <cstdlib>
#include <string>

#include "frontend/ui_tree.h"

namespace frontend {

std::unique_ptr<Window> Window::open(const std::string& title, std::string* why) {
    // Reads SDL's error text at once, before the half-built Window is destroyed and its cleanup
    // can replace the message.
    auto fail = [why](const char* what) -> std::unique_ptr<Window> {
        if (why) *why = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // An explicit driver request skips this check, since such a driver may need no display.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY")) {
        if (why) *why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video");
    std::unique_ptr<Window> w(new Window());  // from here on its destructor balances the init
    // Without a display SDL falls back to drivers nobody can see; only a caller who asks
    // for one of them (tests, SDL_VIDEODRIVER=offscreen) gets a window there.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::string d = driver ? driver : "";
    // The request must match the chosen driver's name exactly, including case.
    if ((d == "offscreen" || d == "dummy" || d == "evdev" || d == "KMSDRM") &&
        !(asked && d == asked)) {
        if (why) *why = "no display (only the " + d + " video driver)";
        return nullptr;
    }
    // SDL applies this hint when a texture is created, so it must be set before any texture
    // exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    w->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(kCanvasWidth),
                                      static_cast<int>(kCanvasHeight),
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!w->window_) return fail("cannot open a window");
    // Tries hardware drawing first and falls back to software, so a machine without acceleration
    // still gets a window.
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!w->renderer_)
        w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!w->renderer_) return fail("cannot draw in the window");
    return w;
}

Window::~Window() {
    // The order matters: the renderer belongs to the window, and both need the video subsystem
    // until they are gone.
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::set_title(const std::string& title) {
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

}  // namespace frontend
