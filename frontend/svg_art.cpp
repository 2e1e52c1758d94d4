#include "frontend/svg_art.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "app/asset_paths.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

// A drawing is a few kilobytes; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
// The largest side rasterised: a building filling a big window, not more.
constexpr int kMaxSide = 2048;
// Zooming through many sizes must not keep every one of them.
constexpr size_t kMaxTextures = 512;

int clamp_side(int v) {
    return std::clamp(v, 1, kMaxSide);
}

// SDL_image's reader keeps the parsed picture when a file gives it no size (a
// fragment, or no SVG at all) and answers nothing; such files are refused here.
bool has_sized_svg_tag(const std::string& bytes) {
    const size_t open = bytes.find("<svg");
    if (open == std::string::npos) return false;
    const size_t close = bytes.find('>', open);
    if (close == std::string::npos) return false;
    const std::string_view tag(bytes.data() + open, close - open);
    return tag.find("viewBox") != std::string_view::npos ||
           (tag.find("width") != std::string_view::npos &&
            tag.find("height") != std::string_view::npos);
}

}  // namespace

SvgArt::SvgArt(SDL_Renderer* renderer, const std::string& folder) : renderer_(renderer) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (e.path().extension() != ".svg" || !e.is_regular_file(ec)) continue;
        const std::string name = e.path().stem().string();
        if (e.file_size(ec) > kMaxFileBytes) {
            std::fprintf(stderr, "busgame: art: %s is too large for a drawing; left out\n",
                         e.path().filename().c_str());
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        sources_[name].bytes = bytes.str();
    }
}

std::string SvgArt::default_folder() {
    std::string assets = app::find_assets_dir();
    return assets.empty() ? "" : assets + "/art";
}

SDL_Texture* SvgArt::get(std::string_view name, int w, int h) {
    auto src = sources_.find(name);
    if (src == sources_.end() || src->second.broken || w <= 0 || h <= 0) return nullptr;
    w = clamp_side(w);
    h = clamp_side(h);
    auto key = std::make_tuple(std::string(name), w, h);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();

    const std::string& bytes = src->second.bytes;
    SdlPtr<SDL_Surface> surface;
    if (has_sized_svg_tag(bytes)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (rw) surface.reset(IMG_LoadSizedSVG_RW(rw, w, h));
        if (rw) SDL_RWclose(rw);
    } else {
        SDL_SetError("no <svg> element with a size");
    }
    SdlPtr<SDL_Texture> texture;
    if (surface && surface->w > 0 && surface->h > 0)
        texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        // Logged once: the file stays broken until the game is started again.
        std::fprintf(stderr, "busgame: art: cannot draw %s.svg (%s); its flat shape is shown\n",
                     src->first.c_str(), SDL_GetError());
        src->second.broken = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    ++rasterised_;
    if (textures_.size() >= kMaxTextures) textures_.clear();
    return textures_.emplace(std::move(key), std::move(texture)).first->second.get();
}

}  // namespace frontend
