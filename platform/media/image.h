#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::media {

/// A decoded picture that owns its pixels: 8-bit RGBA, straight (not premultiplied) alpha,
/// rows top to bottom, `width * 4` bytes per row with no padding.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

/// Either a decoded value or the reason there is none. Decoders never throw; bad input is an
/// expected outcome because pictures come from outside. `error` is empty exactly on success
/// and starts with the decoder's name ("png: ", "jpeg: ", "gif: ", "image: ").
template <class T>
struct Decoded {
    std::optional<T> value;
    std::string error;

    /// A success owning `v`.
    static Decoded success(T v) { return Decoded{std::move(v), {}}; }
    /// A failure with a human-readable `message`.
    static Decoded failure(std::string message) {
        return Decoded{std::nullopt, std::move(message)};
    }

    /// True when `value` holds a result.
    bool ok() const noexcept { return value.has_value(); }
    explicit operator bool() const noexcept { return ok(); }
};

/// Largest width or height, in pixels, any decoder accepts.
inline constexpr int kMaxImageSide = 16384;
/// Largest width * height, in pixels, of one picture (64 Mi px, 256 MiB of RGBA).
inline constexpr std::size_t kMaxImagePixels = std::size_t{64} << 20;
/// Largest sum of canvas pixels over all frames of one GIF (32 Mi px, 128 MiB of RGBA: house-ad
/// GIFs are small, and a phone cannot spare more). The same
/// number also bounds the sum of the frames' own rectangles, which is what LZW decoding costs.
inline constexpr std::size_t kMaxGifTotalPixels = std::size_t{32} << 20;
/// Most frames one GIF may have; keeps per-frame bookkeeping bounded for tiny canvases.
inline constexpr std::size_t kMaxGifFrames = 4096;

/// Checks a picture's size, in pixels, against the limits above before anything is allocated.
/// Returns an empty string when acceptable, else why not (without a decoder prefix).
inline std::string check_image_size(long long width, long long height) {
    if (width <= 0 || height <= 0) {
        return "invalid size " + std::to_string(width) + "x" + std::to_string(height);
    }
    if (width > kMaxImageSide || height > kMaxImageSide ||
        static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) >
            kMaxImagePixels) {
        return "picture too large: " + std::to_string(width) + "x" + std::to_string(height) +
               " exceeds the limit of " + std::to_string(kMaxImageSide) + " px a side and " +
               std::to_string(kMaxImagePixels) + " px in total";
    }
    return {};
}

/// Bytes of RGBA for a picture already accepted by check_image_size (no overflow possible).
inline std::size_t rgba_size(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace platform::media
