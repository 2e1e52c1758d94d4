#include "frontend/text_cache.h"

#include <algorithm>
#include <cstdio>

namespace frontend {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// A timer label makes a new string every second; anything not drawn for two
// seconds is gone, and the hard cap bounds a screen full of changing numbers.
constexpr long kKeepFrames = 120;
constexpr size_t kMaxEntries = 1024;

int wrapped_align(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

// Members go in reverse order: the rendered strings, then the fonts, then SDL_ttf.
TextCache::~TextCache() = default;

TTF_Font* TextCache::font(int size, bool bold) {
    size = std::clamp(size, 4, 256);
    auto key = std::make_pair(size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* f = ttf_.ok() ? TTF_OpenFont(bold ? kBold : kRegular, size) : nullptr;
    if (!f && bold) f = TTF_OpenFont(kRegular, size);
    if (!f && !warned_) {
        warned_ = true;
        std::fprintf(stderr, "busgame: no text: cannot open the font %s (%s)\n", kRegular,
                     TTF_GetError());
    }
    // A failed open is remembered too, so it is not retried every frame.
    return fonts_.emplace(key, SdlPtr<TTF_Font>(f)).first->second.get();
}

const TextCache::Rendered* TextCache::get(const std::string& text, int size, bool bold,
                                          int wrap_width, TextAlign align) {
    if (text.empty()) return nullptr;
    wrap_width = std::max(0, wrap_width);
    std::string key = text;
    key += '\x1f';
    key += std::to_string(size) + (bold ? "b" : "r") + std::to_string(wrap_width) +
           static_cast<char>('0' + static_cast<int>(align));
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }
    TTF_Font* f = font(size, bold);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, wrapped_align(align));
    SdlPtr<SDL_Surface> surface(TTF_RenderUTF8_Blended_Wrapped(
        f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap_width)));
    if (!surface) return nullptr;
    SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    if (entries_.size() >= kMaxEntries) entries_.clear();
    Rendered& r = entries_[key];
    r.w = surface->w;
    r.h = surface->h;
    r.texture = std::move(texture);
    r.last_used = frame_;
    return &r;
}

void TextCache::end_frame() {
    ++frame_;
    std::erase_if(entries_,
                  [&](const auto& e) { return frame_ - e.second.last_used > kKeepFrames; });
}

}  // namespace frontend
