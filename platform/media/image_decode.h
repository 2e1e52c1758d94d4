#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/media/image.h"

namespace platform::media {

/// Picture formats recognised by their leading bytes.
enum class ImageFormat { Unknown, Png, Jpeg, Gif };

/// The format `bytes` (borrowed for the call only) starts with; file names and MIME types are
/// deliberately not consulted because downloaded pictures are often mislabelled.
ImageFormat sniff_image_format(std::span<const uint8_t> bytes);

/// Lower-case name of `format` for messages and logs ("png", "jpeg", "gif", "unknown").
std::string_view image_format_name(ImageFormat format);

/// Decodes a PNG, JPEG or GIF (first frame only) held in `bytes` (borrowed for the call only)
/// into an RGBA image ready for a texture, choosing the decoder by signature. Unknown
/// signatures are refused; decoder errors are passed on with their decoder's prefix.
Decoded<Image> decode_image(std::span<const uint8_t> bytes);

/// Whether decode_image would take `bytes`: "" when it would, else its error. A JPEG or a PNG
/// is checked without holding its pixels (check_jpeg, check_png); a GIF's first frame is
/// decoded and dropped.
std::string check_image(std::span<const uint8_t> bytes);

/// A picture's width and height as its header gives them.
struct ImageSize {
    int width = 0, height = 0;
};

/// Reads only the header of the picture in `bytes` (borrowed for the call only): its size,
/// checked against the decoders' limits, without decoding any pixel. Errors read as
/// decode_image's would for the same header.
Decoded<ImageSize> read_image_size(std::span<const uint8_t> bytes);

}  // namespace platform::media
