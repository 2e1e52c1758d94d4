#include "platform/media/png.h"

#include <spng.h>

#include <cstdlib>
#include <exception>
#include <memory>

namespace platform::media {
namespace {

struct CtxDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

// Ancillary chunks (text, ICC profiles, EXIF) are never used, but libspng keeps them in memory
// while decoding; without a cap a hostile file could make it hold gigabytes.
constexpr std::size_t kMaxChunkBytes = std::size_t{8} << 20;
constexpr std::size_t kMaxChunkCacheBytes = std::size_t{16} << 20;

std::string spng_failure(const char* step, int code) {
    return std::string("png: ") + step + ": " + spng_strerror(code);
}

Decoded<Image> decode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return Decoded<Image>::failure("png: empty input");

    Ctx ctx(spng_ctx_new(0));
    if (!ctx) return Decoded<Image>::failure("png: out of memory");
    // libspng's own side limit stops the IHDR parser before it does any size arithmetic.
    spng_set_image_limits(ctx.get(), kMaxImageSide, kMaxImageSide);
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCacheBytes);

    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()); rc != 0) {
        return Decoded<Image>::failure(spng_failure("reading", rc));
    }

    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr); rc != 0) {
        if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT) {
            return Decoded<Image>::failure("png: picture too large: a side exceeds the limit of " +
                                           std::to_string(kMaxImageSide) + " px");
        }
        return Decoded<Image>::failure(spng_failure("header", rc));
    }
    if (std::string why = check_image_size(ihdr.width, ihdr.height); !why.empty()) {
        return Decoded<Image>::failure("png: " + why);
    }

    std::size_t size = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size); rc != 0) {
        return Decoded<Image>::failure(spng_failure("header", rc));
    }
    Image image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    if (size != rgba_size(image.width, image.height)) {
        return Decoded<Image>::failure("png: unexpected decoded size");
    }
    image.rgba.resize(size);
    if (int rc =
            spng_decode_image(ctx.get(), image.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        rc != 0) {
        return Decoded<Image>::failure(spng_failure("pixels", rc));
    }
    return Decoded<Image>::success(std::move(image));
}

std::vector<uint8_t> encode(const Image& image, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = "png: " + std::move(why);
        return std::vector<uint8_t>{};
    };
    if (std::string why = check_image_size(image.width, image.height); !why.empty()) {
        return fail(why);
    }
    if (image.rgba.size() != rgba_size(image.width, image.height)) {
        return fail("pixel buffer holds " + std::to_string(image.rgba.size()) +
                    " bytes, expected " + std::to_string(rgba_size(image.width, image.height)));
    }

    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return fail("out of memory");
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // The files we write are caches read back on this device: fast deflate and one cheap
    // filter cost a little size and save most of the encoding time (a GIF frame stored at
    // zlib's default level with every filter tried took ten times as long).
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);

    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(image.width);
    ihdr.height = static_cast<uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr); rc != 0) {
        return fail(std::string("header: ") + spng_strerror(rc));
    }
    if (int rc = spng_encode_image(ctx.get(), image.rgba.data(), image.rgba.size(), SPNG_FMT_PNG,
                                   SPNG_ENCODE_FINALIZE);
        rc != 0) {
        return fail(std::string("encoding: ") + spng_strerror(rc));
    }

    std::size_t length = 0;
    int rc = 0;
    // The buffer was allocated by libspng with malloc and is now ours to free.
    std::unique_ptr<void, decltype(&std::free)> buffer(spng_get_png_buffer(ctx.get(), &length, &rc),
                                                       &std::free);
    if (!buffer) return fail(std::string("encoding: ") + spng_strerror(rc));
    const auto* first = static_cast<const uint8_t*>(buffer.get());
    std::vector<uint8_t> out(first, first + length);
    if (error) error->clear();
    return out;
}

}  // namespace

Decoded<Image> decode_png(std::span<const uint8_t> bytes) {
    try {
        return decode(bytes);
    } catch (const std::exception& e) {
        // Only allocation can throw here; report it rather than let it reach the game loop.
        return Decoded<Image>::failure(std::string("png: ") + e.what());
    }
}

std::vector<uint8_t> encode_png(const Image& image, std::string* error) {
    try {
        return encode(image, error);
    } catch (const std::exception& e) {
        if (error) *error = std::string("png: ") + e.what();
        return {};
    }
}

}  // namespace platform::media
