#pragma once

// Pictures made in memory for the media tests, with the same libraries the decoders use, so no
// binary fixture has to be kept in step with the code.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/image.h"

namespace media_test {

using platform::media::Image;

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

/// RGBA of pixel (x, y).
std::vector<uint8_t> pixel(const Image& image, int x, int y);

/// A deterministic picture whose pixels all differ, including colour under alpha 0.
Image varied_pattern(int width, int height);
/// Smooth gradients (red along x, green along y, constant blue) that JPEG keeps close.
Image gradient_pattern(int width, int height);

/// A JPEG from an RGBA picture (alpha dropped). `subsampling` is a TJSAMP_* value; `flags`
/// TJFLAG_* values such as TJFLAG_PROGRESSIVE.
std::vector<uint8_t> make_jpeg(const Image& image, int quality, int subsampling, int flags = 0);
/// A greyscale JPEG of `grey` (width * height bytes).
std::vector<uint8_t> make_grey_jpeg(const std::vector<uint8_t>& grey, int width, int height);

/// A PNG written by libspng in its own colour type, so decoding has to convert. `raw` holds the
/// rows in PNG sample layout; `palette` and `alpha` fill PLTE and tRNS when non-empty.
std::vector<uint8_t> make_png(int width, int height, int color_type, int bit_depth,
                              const std::vector<uint8_t>& raw, const std::vector<Rgb>& palette = {},
                              const std::vector<uint8_t>& palette_alpha = {});
/// A PNG with only a valid signature, IHDR (8-bit RGBA of the given size) and IEND, with correct
/// CRCs, so only the size can make a decoder refuse it.
std::vector<uint8_t> png_header_only(uint32_t width, uint32_t height);

/// One frame for make_gif. Pixels are palette indices, row by row, top to bottom.
struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;
    std::vector<Rgb> local_map;  // Empty: use the global map.
    bool control = true;         // Write a graphics control block.
    int disposal = 0;            // DISPOSAL_UNSPECIFIED .. DISPOSE_PREVIOUS.
    int delay = 0;               // Hundredths of a second.
    int transparent = -1;        // Transparent index, -1 for none.
    bool interlace = false;
};

/// A GIF89a built with giflib's encoder. Colour maps are padded to a power of two with black.
std::vector<uint8_t> make_gif(int width, int height, const std::vector<Rgb>& global_map,
                              const std::vector<GifFrame>& frames);

/// A frame covering a rectangle with one index.
GifFrame solid_frame(int left, int top, int width, int height, uint8_t index);

}  // namespace media_test
