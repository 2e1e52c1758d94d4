/*
 * Picks a picture decoder by leading bytes and reads sizes from headers alone. sniff_image_format
 * drives decode_image, check_image and read_image_size, so all three agree on a format. The size
 * readers take width and height from their format's header, then pass them through checked, which
 * applies the shared limits and adds the error prefix. Input is borrowed, and failures come back
 * as text.
 */
#include "platform/media/image_decode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "platform/media/gif.h"
#include "platform/media/jpeg.h"
#include "platform/media/png.h"

#include <spng.h>
#include <turbojpeg.h>

#include <limits>
#include <memory>

namespace platform::media {
namespace {

template <std::size_t N>
bool starts_with(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& prefix) {
    // The length test must come first: std::equal reads N bytes from the input without knowing its
    // end.
    return bytes.size() >= N && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// SOI followed by the first byte of any marker; a bare FF D8 also opens other formats.
constexpr std::array<uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};
constexpr std::array<uint8_t, 6> kGif87Signature = {'G', 'I', 'F', '8', '7', 'a'};
constexpr std::array<uint8_t, 6> kGif89Signature = {'G', 'I', 'F', '8', '9', 'a'};

std::string leading_bytes_hex(std::span<const uint8_t> bytes) {
    std::string out;
    const std::size_t n = std::min<std::size_t>(bytes.size(), 8);
    for (std::size_t i = 0; i < n; ++i) {
        // Room for the longest piece: a space, two hex digits and the closing null. Bytes 42 4D
        // come out as "42 4d".
        char buf[4];
        std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", bytes[i]);
        out += buf;
    }
    return out;
}

// Takes long long so that a PNG's unsigned 32-bit sides arrive unchanged; the casts to int come
// only after the check has bounded them to 16384.
Decoded<ImageSize> checked(const char* prefix, long long width, long long height) {
    if (std::string why = check_image_size(width, height); !why.empty()) {
        return Decoded<ImageSize>::failure(prefix + why);
    }
    return Decoded<ImageSize>::success({static_cast<int>(width), static_cast<int>(height)});
}

Decoded<ImageSize> png_size(std::span<const uint8_t> bytes) {
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
    if (!ctx) return Decoded<ImageSize>::failure("png: out of memory");
    // Must precede spng_get_ihdr, which applies the limits while reading the header and reports a
    // breach as one of the two codes handled below.
    spng_set_image_limits(ctx.get(), kMaxImageSide, kMaxImageSide);
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()); rc != 0) {
        return Decoded<ImageSize>::failure(std::string("png: reading: ") + spng_strerror(rc));
    }
    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr); rc != 0) {
        if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT) {
            return Decoded<ImageSize>::failure(
                "png: picture too large: a side exceeds the limit of " +
                std::to_string(kMaxImageSide) + " px");
        }
        return Decoded<ImageSize>::failure(std::string("png: header: ") + spng_strerror(rc));
    }
    // The limits set above bound each side only; 16384x16384 passes them but is refused here, at
    // 256 Mi px against 64 Mi.
    return checked("png: ", ihdr.width, ihdr.height);
}

Decoded<ImageSize> jpeg_size(std::span<const uint8_t> bytes) {
    // unsigned long is 32 bits on some platforms, such as 64-bit Windows, where the cast below
    // would cut a larger size short.
    if (bytes.size() > std::numeric_limits<unsigned long>::max()) {
        return Decoded<ImageSize>::failure("jpeg: input too large");
    }
    std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitDecompress(), tjDestroy);
    if (!handle) return Decoded<ImageSize>::failure("jpeg: cannot start the decoder");
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                            &width, &height, &subsampling, &colorspace) != 0) {
        // The text belongs to the handle, so it is copied into the error before the handle is
        // destroyed on return.
        return Decoded<ImageSize>::failure(std::string("jpeg: header: ") +
                                           tjGetErrorStr2(handle.get()));
    }
    return checked("jpeg: ", width, height);
}

// The logical screen follows the six signature bytes, little-endian; the first
// frame is drawn onto a canvas of that size.
Decoded<ImageSize> gif_size(std::span<const uint8_t> bytes) {
    if (bytes.size() < 13) return Decoded<ImageSize>::failure("gif: truncated header");
    // Each byte is promoted to int before the shift, so hex bytes 40 01 give 64 + 256 = 320.
    return checked("gif: logical screen: ", bytes[6] | (bytes[7] << 8), bytes[8] | (bytes[9] << 8));
}

}  // namespace

Decoded<ImageSize> read_image_size(std::span<const uint8_t> bytes) {
    switch (sniff_image_format(bytes)) {
        case ImageFormat::Png:
            return png_size(bytes);
        case ImageFormat::Jpeg:
            return jpeg_size(bytes);
        case ImageFormat::Gif:
            return gif_size(bytes);
        case ImageFormat::Unknown:
            break;
    }
    // Empty input matches no signature and lands here too; it gets its own text because there are
    // no leading bytes to show.
    if (bytes.empty()) return Decoded<ImageSize>::failure("image: empty input");
    return Decoded<ImageSize>::failure("image: unknown picture format (starts with " +
                                       leading_bytes_hex(bytes) + ")");
}

ImageFormat sniff_image_format(std::span<const uint8_t> bytes) {
    if (starts_with(bytes, kPngSignature)) return ImageFormat::Png;
    if (starts_with(bytes, kJpegSignature)) return ImageFormat::Jpeg;
    if (starts_with(bytes, kGif87Signature) || starts_with(bytes, kGif89Signature)) {
        return ImageFormat::Gif;
    }
    return ImageFormat::Unknown;
}

std::string_view image_format_name(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png:
            return "png";
        case ImageFormat::Jpeg:
            return "jpeg";
        case ImageFormat::Gif:
            return "gif";
        case ImageFormat::Unknown:
            break;
    }
    return "unknown";
}

Decoded<Image> decode_image(std::span<const uint8_t> bytes) {
    switch (sniff_image_format(bytes)) {
        case ImageFormat::Png:
            return decode_png(bytes);
        case ImageFormat::Jpeg:
            return decode_jpeg(bytes);
        case ImageFormat::Gif:
            return decode_gif_first_frame(bytes);
        case ImageFormat::Unknown:
            break;
    }
    if (bytes.empty()) return Decoded<Image>::failure("image: empty input");
    return Decoded<Image>::failure("image: unknown picture format (starts with " +
                                   leading_bytes_hex(bytes) + ")");
}

std::string check_image(std::span<const uint8_t> bytes) {
    if (sniff_image_format(bytes) == ImageFormat::Jpeg) return check_jpeg(bytes);
    if (sniff_image_format(bytes) == ImageFormat::Png) return check_png(bytes);
    // Takes GIFs, unknown formats and empty input. Decoded leaves error empty on success, so the
    // text alone is the verdict, and any pixels are freed on return.
    return decode_image(bytes).error;
}

}  // namespace platform::media
