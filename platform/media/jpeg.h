#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/media/image.h"

namespace platform::media {

/// Decodes a whole JPEG held in `bytes` (borrowed for the call only) to 8-bit RGBA with alpha
/// 255. Greyscale and YCbCr pictures, baseline or progressive, are accepted; CMYK is refused.
/// Anything libjpeg-turbo would only warn about (truncation, corrupt entropy data) is refused
/// too, as are pictures over the limits in image.h and progressive files with over 500 scans.
/// EXIF orientation is not applied.
Decoded<Image> decode_jpeg(std::span<const uint8_t> bytes);

/// Whether decode_jpeg would take `bytes`: "" when it would, else the very error it gives. The
/// whole stream is read, but the pixels are made at an eighth of the size a side and dropped,
/// so a caller that only has to know (before storing a download) never holds the picture.
std::string check_jpeg(std::span<const uint8_t> bytes);

}  // namespace platform::media
