#include "platform/media/jpeg.h"

#include <turbojpeg.h>

#include <exception>
#include <limits>
#include <memory>
#include <string>

namespace platform::media {
namespace {

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

Decoded<Image> failure(tjhandle handle, const char* step) {
    return Decoded<Image>::failure(std::string("jpeg: ") + step + ": " + tjGetErrorStr2(handle));
}

// `eighth` decodes at an eighth of the size a side. libjpeg-turbo reads the whole entropy-coded
// stream at any scale, so the same input meets the same checks, warnings and errors; only the
// inverse transform and the output are smaller.
Decoded<Image> decode(std::span<const uint8_t> bytes, bool eighth) {
    if (bytes.empty()) return Decoded<Image>::failure("jpeg: empty input");
    if (bytes.size() > std::numeric_limits<unsigned long>::max()) {
        return Decoded<Image>::failure("jpeg: input too large");
    }
    const auto size = static_cast<unsigned long>(bytes.size());

    Handle handle(tjInitDecompress());
    if (!handle) return Decoded<Image>::failure("jpeg: cannot start the decoder");

    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes.data(), size, &width, &height, &subsampling,
                            &colorspace) != 0) {
        return failure(handle.get(), "header");
    }
    if (std::string why = check_image_size(width, height); !why.empty()) {
        return Decoded<Image>::failure("jpeg: " + why);
    }
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) {
        return Decoded<Image>::failure("jpeg: CMYK pictures are not supported");
    }

    Image image;
    image.width = eighth ? TJSCALED(width, (tjscalingfactor{1, 8})) : width;
    image.height = eighth ? TJSCALED(height, (tjscalingfactor{1, 8})) : height;
    image.rgba.resize(rgba_size(image.width, image.height));
    // Warnings count as failures: for a truncated file libjpeg-turbo warns and fills the rest
    // with grey, which would show as a broken texture rather than a missing one. The scan limit
    // stops progressive files built to take minutes of CPU.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(handle.get(), bytes.data(), size, image.rgba.data(), image.width,
                      image.width * 4, image.height, TJPF_RGBA, flags) != 0) {
        return failure(handle.get(), "pixels");
    }
    return Decoded<Image>::success(std::move(image));
}

}  // namespace

Decoded<Image> decode_jpeg(std::span<const uint8_t> bytes) {
    try {
        return decode(bytes, false);
    } catch (const std::exception& e) {
        return Decoded<Image>::failure(std::string("jpeg: ") + e.what());
    }
}

std::string check_jpeg(std::span<const uint8_t> bytes) {
    try {
        return decode(bytes, true).error;
    } catch (const std::exception& e) {
        return std::string("jpeg: ") + e.what();
    }
}

}  // namespace platform::media
