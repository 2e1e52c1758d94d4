#pragma once
// Owning handles for the SDL objects the front end creates, so every exit
// path (a failed open half way, an exception in a frame) frees them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace frontend {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

/// An SDL object freed with the handle.
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

/// Keeps SDL_ttf initialised while any holder lives (TTF_Init counts itself).
class TtfLibrary {
  public:
    TtfLibrary() : ok_(TTF_Init() == 0) {}
    ~TtfLibrary() {
        if (ok_) TTF_Quit();
    }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    /// SDL_ttf could be initialised.
    bool ok() const { return ok_; }

  private:
    bool ok_;
};

}  // namespace frontend
