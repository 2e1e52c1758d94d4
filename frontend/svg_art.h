#pragma once
// The game's drawings (assets/art/*.svg) as textures. Every file is read into
// memory when the library is made, so a frame never touches the disk; a drawing
// is rasterised by SDL_image (nanosvg) the first time it is asked for at a size
// and kept at that size. A file that cannot be drawn is logged once and then
// answers nullptr, and the caller draws its flat shape instead.
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "frontend/sdl_handles.h"

namespace frontend {

/// SVG drawings by name (the file name without ".svg"), bound to one SDL_Renderer.
class SvgArt {
  public:
    /// Reads every .svg file of `folder`; a missing folder leaves the library empty.
    SvgArt(SDL_Renderer* renderer, const std::string& folder);

    /// The folder the game ships its drawings in (assets/art), or "" when not found.
    static std::string default_folder();

    /// Whether a drawing of that name was read.
    bool has(std::string_view name) const { return sources_.count(std::string(name)) > 0; }
    /// The drawing fitted inside `w` x `h` pixels (each capped at 2048), its proportions
    /// kept; nullptr when there is no such drawing or it cannot be drawn. Each size asked
    /// for is rasterised once: a scene's camera keeps its zoom, so its sizes stay put.
    SDL_Texture* get(std::string_view name, int w, int h);
    /// How many rasterisations were made so far (each is a cache miss).
    long rasterised() const { return rasterised_; }

  private:
    struct Source {
        std::string bytes;
        bool broken = false;
    };

    SDL_Renderer* renderer_;
    std::map<std::string, Source, std::less<>> sources_;
    std::map<std::tuple<std::string, int, int>, SdlPtr<SDL_Texture>> textures_;
    long rasterised_ = 0;
};

}  // namespace frontend
