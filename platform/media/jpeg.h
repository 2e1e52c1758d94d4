#pragma once

#include <cstdint>
#include <span>

#include "platform/media/image.h"

namespace platform::media {

/// Decodes a whole JPEG held in `bytes` (borrowed for the call only) to 8-bit RGBA with alpha
/// 255. Greyscale and YCbCr pictures, baseline or progressive, are accepted; CMYK is refused.
/// Anything libjpeg-turbo would only warn about (truncation, corrupt entropy data) is refused
/// too, as are pictures over the limits in image.h and progressive files with over 500 scans.
/// EXIF orientation is not applied.
Decoded<Image> decode_jpeg(std::span<const uint8_t> bytes);

}  // namespace platform::media
