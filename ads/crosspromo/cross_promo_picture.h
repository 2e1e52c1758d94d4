#pragma once
// Pictures of the cross-promotion (icons, full-screen images, GIF frames) come
// from the network, so they are decoded with limits tighter than the media
// decoders' own: a PNG's or GIF's header size is checked before any pixel is
// allocated, every other picture right after it is decoded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads/crosspromo/checked_content.h"
#include "ads/crosspromo/my_gif_manager.h"
#include "platform/media/gif.h"

namespace engine {
class Texture;
struct Sprite;
}  // namespace engine

/// Limits of one still picture (icon or full-screen image).
struct PictureLimits {
    static constexpr int kMaxSide = 4096;
    /// 8 Mi px, 32 MiB of RGBA.
    static constexpr std::size_t kMaxPixels = std::size_t{8} << 20;
};

/// Decoding and drawing of cross-promotion pictures.
class CrossPromoPicture {
  public:
    /// Pixels per layout unit of every cross-promotion sprite.
    static constexpr float kPixelsPerUnit = 128;

    /// The width and height a PNG or GIF header announces; nullopt for other bytes.
    static std::optional<std::pair<int, int>> header_size(const std::string& bytes);

    /// A texture of a PNG, JPEG or GIF (first frame) within PictureLimits; null, with `error`
    /// set, for anything else. The whole body is checked here (or was, for the same bytes,
    /// earlier in this process: CheckedContent), so a texture returned is one that draws; it
    /// keeps `bytes` and makes its pixels when first read.
    static std::shared_ptr<engine::Texture> decode(const std::string& bytes, std::string* error);

    /// A whole GIF within GifLimits; an error text for anything else (undecodable, or a
    /// limit passed).
    static platform::media::Decoded<platform::media::Gif> decode_gif(const std::string& bytes);

    /// The frames of a GIF within GifLimits, each encoded as the cache stores it; shared with
    /// every later ask for the same bytes in this process (CheckedContent). Null, with
    /// `error` set, for a GIF that does not decode or whose frames cannot be encoded.
    static std::shared_ptr<const CheckedContent::GifFrames> gif_frames(const std::string& bytes,
                                                                       std::string* error);
    /// The frame of `frames` at `index`, ready for the cache: a texture of its PNG and the PNG.
    static GifFrame cached_frame(const CheckedContent::GifFrames& frames, std::size_t index);

    /// The sprite every cross-promotion picture is drawn with: the whole texture, pivot at the
    /// centre, 128 pixels per layout unit.
    static std::shared_ptr<engine::Sprite> sprite(std::shared_ptr<engine::Texture> texture);
};
