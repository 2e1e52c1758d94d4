/*
 * Mirrors engine textures as SDL textures, looked up by address and uploaded again when the
 * version or size changes; end_frame drops entries whose engine texture has died.
 */
#include "frontend/texture_cache.h"

#include "platform/engine/texture.h"

namespace frontend {

SDL_Texture* TextureCache::get(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    const size_t needed = static_cast<size_t>(texture->width()) * texture->height() * 4;
    if (texture->rgba().size() < needed) return nullptr;
    Entry& e = entries_[texture.get()];
    // An expired source locks to null and so differs from the live texture; the fresh entry holds
    // no SDL texture, which forces an upload.
    if (e.source.lock() != texture) e = Entry{texture};
    if (e.texture && e.version == texture->version()) return e.texture.get();
    // A new version at the same size skips this block and only replaces the pixels.
    if (!e.texture || e.w != texture->width() || e.h != texture->height()) {
        e.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, texture->width(),
                                          texture->height()));
        if (!e.texture) return nullptr;
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        e.w = texture->width();
        e.h = texture->height();
    }
    SDL_UpdateTexture(e.texture.get(), nullptr, texture->rgba().data(), texture->width() * 4);
    e.version = texture->version();
    ++uploads_;
    return e.texture.get();
}

void TextureCache::end_frame() {
    std::erase_if(entries_, [](const auto& e) { return e.second.source.expired(); });
}

}  // namespace frontend
