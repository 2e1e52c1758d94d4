#pragma once
// Text as textures. Rendering a string with SDL_ttf costs far more than
// drawing it, and most labels stay the same for many frames, so each string is
// rendered once (white, tinted when drawn) and kept while it is being used.
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "frontend/sdl_handles.h"

namespace frontend {

/// How lines of wrapped text sit inside their width.
enum class TextAlign { Left, Center, Right };

/// Text rendered to textures with the DejaVu fonts, cached per string, size,
/// weight, wrap width and alignment. Bound to one SDL_Renderer.
class TextCache {
  public:
    /// A rendered string: white on transparent, `w` x `h` pixels.
    struct Rendered {
        SdlPtr<SDL_Texture> texture;
        int w = 0, h = 0;
        long last_used = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The string rendered at `size` pixels, wrapped at `wrap_width` (0: only at
    /// line breaks); nullptr for an empty string or when no font can be opened.
    const Rendered* get(const std::string& text, int size, bool bold, int wrap_width,
                        TextAlign align);
    /// Drops strings not drawn for a while; call once per drawn frame.
    void end_frame();
    /// How many strings are kept now.
    size_t size() const { return entries_.size(); }

  private:
    TTF_Font* font(int size, bool bold);

    SDL_Renderer* renderer_;
    TtfLibrary ttf_;
    std::map<std::pair<int, bool>, SdlPtr<TTF_Font>> fonts_;
    std::unordered_map<std::string, Rendered> entries_;
    long frame_ = 0;
    bool warned_ = false;
};

}  // namespace frontend
