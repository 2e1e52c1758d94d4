#include "platform/media/image_decode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "platform/media/gif.h"
#include "platform/media/jpeg.h"
#include "platform/media/png.h"

namespace platform::media {
namespace {

template <std::size_t N>
bool starts_with(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& prefix) {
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
        char buf[4];
        std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", bytes[i]);
        out += buf;
    }
    return out;
}

}  // namespace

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

}  // namespace platform::media
