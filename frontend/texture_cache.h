#pragma once
// The engine's textures on the GPU side. A texture is uploaded once and again
// only when its version changes; one that is gone from the game is dropped.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "frontend/sdl_handles.h"

namespace engine {
class Texture;
}

namespace frontend {

/// SDL textures for engine textures, keyed by the texture and its version.
/// Bound to one SDL_Renderer.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// The texture's current pixels as an SDL texture, or nullptr for an empty one.
    SDL_Texture* get(const std::shared_ptr<engine::Texture>& texture);
    /// Drops textures the game no longer holds; call once per drawn frame.
    void end_frame();
    /// How many times pixels were sent to the renderer (for tests and the inspector).
    long uploads() const { return uploads_; }

  private:
    struct Entry {
        // Weak, so a new texture at a freed one's address is not taken for it.
        std::weak_ptr<engine::Texture> source;
        std::uint64_t version = 0;
        int w = 0, h = 0;
        SdlPtr<SDL_Texture> texture;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Texture*, Entry> entries_;
    long uploads_ = 0;
};

}  // namespace frontend
