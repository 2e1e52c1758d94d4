// Arbitrary bytes straight into the JPEG decoder. A success is well formed and opaque, since
// the decoder promises alpha 255 for every pixel.
//
// Seeds: fuzz/corpus/jpeg_decode/ (baseline and progressive pictures from the media tests).

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_checks.h"
#include "fuzz/image_checks.h"
#include "platform/media/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::media;
    using fuzz::require;
    const Decoded<Image> image = decode_jpeg(std::span<const std::uint8_t>(data, size));
    require(image.ok() == image.error.empty());
    if (!image) {
        require(image.error.starts_with("jpeg: "));
        return 0;
    }
    require(fuzz::well_formed(*image.value));
    for (std::size_t i = 3; i < image.value->rgba.size(); i += 4) {
        require(image.value->rgba[i] == 255);
    }
    return 0;
}
