#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/media/gif.h"
#include "platform/media/image.h"

namespace platform::media {

/// Decodes a whole PNG held in `bytes` (borrowed for the call only) to 8-bit RGBA. Any colour
/// type and bit depth is accepted; tRNS becomes alpha, 16-bit samples are reduced to 8 bits and
/// no gamma correction is applied. Corrupt data (bad CRC, truncated or malformed stream) and
/// pictures over the limits in image.h are refused with an error. Chunks after the image data
/// are not read, so a file cut after its last IDAT chunk still decodes.
Decoded<Image> decode_png(std::span<const uint8_t> bytes);

/// Whether decode_png would take `bytes`: "" when it would, else the very error it gives. The
/// whole stream is read and checked, a row at a time, without the picture ever being held.
std::string check_png(std::span<const uint8_t> bytes);

/// Encodes `image` losslessly as an 8-bit PNG and returns the file's bytes, owned by the caller:
/// with a palette (and tRNS) when it has at most 256 colours counting alpha, as RGBA otherwise.
/// Returns an empty vector when the image is unusable (size outside the limits in image.h, or
/// `rgba` not exactly width * height * 4 bytes); `error`, when given, then says why.
std::vector<uint8_t> encode_png(const Image& image, std::string* error = nullptr);

/// Encodes a picture of palette indices (`indices`, width * height of them, row after row) as an
/// 8-bit indexed PNG with tRNS where an entry is not opaque. `palette` holds 1 to 256 entries,
/// each the four RGBA bytes as they lie in memory; it may hold entries no pixel uses. Returns an
/// empty vector, with `error` set when given, for a size outside the limits in image.h, a
/// buffer of the wrong size, an unusable palette or an index past it.
std::vector<uint8_t> encode_indexed_png(int width, int height, std::span<const uint8_t> indices,
                                        std::span<const uint32_t> palette,
                                        std::string* error = nullptr);

/// Encodes a GIF frame as decode_gif_indexed gave it: indexed from its palette, or as
/// encode_png does where it holds RGBA.
std::vector<uint8_t> encode_png(const IndexedFrame& frame, std::string* error = nullptr);

}  // namespace platform::media
