// Arbitrary bytes straight into the PNG decoder (no sniffing in front, so damaged signatures
// reach it too). A success is well formed and survives our own encoder unchanged.
//
// Seeds: fuzz/corpus/png_decode/ (palette and RGBA pictures from the media tests, 16-bit RGB,
// 1-bit grey with a transparent value, an interlaced grey picture).

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_checks.h"
#include "fuzz/image_checks.h"
#include "platform/media/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::media;
    using fuzz::require;
    const Decoded<Image> image = decode_png(std::span<const std::uint8_t>(data, size));
    require(image.ok() == image.error.empty());
    if (!image) {
        require(image.error.starts_with("png: "));
        return 0;
    }
    require(fuzz::well_formed(*image.value));
    if (static_cast<std::size_t>(image.value->width) * image.value->height <=
        fuzz::kMaxRoundTripPixels) {
        const Decoded<Image> again = decode_png(encode_png(*image.value));
        require(again.ok() && again.value->width == image.value->width &&
                again.value->height == image.value->height &&
                again.value->rgba == image.value->rgba);
    }
    return 0;
}
