// Feeds arbitrary bytes to the picture decoders that see downloaded data. Beyond "no crash, no
// sanitizer report", it checks what callers rely on: every success has a consistent size, a
// still picture survives a PNG round trip unchanged, and a GIF's first frame is the same
// whether it comes from decode_gif or decode_image.
//
// Seeds: tests/data/media/fuzz_seeds/ (one small PNG, JPEG and GIF each). Each format also has
// a target of its own that reaches its decoder without the sniffing in front.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_checks.h"
#include "fuzz/image_checks.h"
#include "platform/media/gif.h"
#include "platform/media/image_decode.h"
#include "platform/media/png.h"

namespace {

using namespace platform::media;
using fuzz::kMaxRoundTripPixels;
using fuzz::require;
using fuzz::well_formed;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);

    const Decoded<Image> image = decode_image(bytes);
    require(image.ok() == image.error.empty());
    if (image) {
        require(well_formed(*image.value));
        if (static_cast<std::size_t>(image.value->width) * image.value->height <=
            kMaxRoundTripPixels) {
            const Decoded<Image> again = decode_png(encode_png(*image.value));
            require(again.ok() && again.value->width == image.value->width &&
                    again.value->height == image.value->height &&
                    again.value->rgba == image.value->rgba);
        }
    }

    const Decoded<Gif> gif = decode_gif(bytes);
    require(gif.ok() == gif.error.empty());
    if (gif) {
        require(!gif.value->frames.empty() && gif.value->frames.size() <= kMaxGifFrames);
        require(gif.value->frames.size() == gif.value->delays.size());
        for (std::size_t i = 0; i < gif.value->frames.size(); ++i) {
            const Image& frame = gif.value->frames[i];
            require(well_formed(frame) && frame.width == gif.value->width &&
                    frame.height == gif.value->height);
            require(gif.value->delays[i] > 0.0f);
        }
        if (sniff_image_format(bytes) == ImageFormat::Gif) {
            require(image.ok() && image.value->rgba == gif.value->frames.front().rgba);
        }
    }
    return 0;
}
