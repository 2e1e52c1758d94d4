#pragma once
// What callers of the picture decoders rely on for every success.
#include <cstddef>

#include "platform/media/image.h"

namespace fuzz {

inline bool well_formed(const platform::media::Image& image) {
    using namespace platform::media;
    return image.width > 0 && image.height > 0 && image.width <= kMaxImageSide &&
           image.height <= kMaxImageSide &&
           image.rgba.size() == rgba_size(image.width, image.height);
}

// Round trips stay small so the fuzzers keep their speed on the decoders themselves.
inline constexpr std::size_t kMaxRoundTripPixels = std::size_t{1} << 16;

}  // namespace fuzz
