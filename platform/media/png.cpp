#include "platform/media/png.h"

#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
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

// Reads the whole picture as decode does, through the same header checks, chunk CRCs, inflate
// and row filters, but a row at a time in the file's own sample layout into one row's buffer:
// no RGBA conversion and no picture held.
std::string check(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return "png: empty input";
    Ctx ctx(spng_ctx_new(0));
    if (!ctx) return "png: out of memory";
    spng_set_image_limits(ctx.get(), kMaxImageSide, kMaxImageSide);
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCacheBytes);
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()); rc != 0) {
        return spng_failure("reading", rc);
    }
    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr); rc != 0) {
        if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT) {
            return "png: picture too large: a side exceeds the limit of " +
                   std::to_string(kMaxImageSide) + " px";
        }
        return spng_failure("header", rc);
    }
    if (std::string why = check_image_size(ihdr.width, ihdr.height); !why.empty()) {
        return "png: " + why;
    }
    std::size_t size = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_PNG, &size); rc != 0) {
        return spng_failure("header", rc);
    }
    if (int rc = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_DECODE_PROGRESSIVE);
        rc != 0) {
        return spng_failure("pixels", rc);
    }
    std::vector<uint8_t> row(size / ihdr.height);
    int rc = 0;
    while ((rc = spng_decode_row(ctx.get(), row.data(), row.size())) == 0) {
    }
    if (rc != SPNG_EOI) return spng_failure("pixels", rc);
    return {};
}

uint32_t pixel_at(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The palette index of every pixel, row after row, when the picture has at most 256 colours
// (counting alpha); empty otherwise. GIF frames always fit, and a quarter of the bytes to
// deflate is most of the encoding time saved.
std::vector<uint8_t> palette_indices(const Image& image, std::vector<uint32_t>& palette) {
    constexpr std::size_t kSlots = 1024;  // a power of two, well above 256 entries
    std::array<uint32_t, kSlots> keys{};
    std::array<int16_t, kSlots> slots;
    slots.fill(-1);
    const std::size_t count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    std::vector<uint8_t> indices(count);
    const uint8_t* in = image.rgba.data();
    uint32_t last = 0;
    int last_index = -1;
    for (std::size_t i = 0; i < count; ++i, in += 4) {
        const uint32_t c = pixel_at(in);
        if (c != last || last_index < 0) {
            std::size_t slot = (c * 2654435761u) >> 22;
            while (slots[slot] >= 0 && keys[slot] != c) slot = (slot + 1) & (kSlots - 1);
            if (slots[slot] < 0) {
                if (palette.size() == 256) return {};
                keys[slot] = c;
                slots[slot] = static_cast<int16_t>(palette.size());
                palette.push_back(c);
            }
            last = c;
            last_index = slots[slot];
        }
        indices[i] = static_cast<uint8_t>(last_index);
    }
    return indices;
}

// A context that writes into memory at zlib's fastest level: the files we write are caches
// read back on this device, and level 1 costs a little size and saves most of the time of the
// default one.
Ctx encoder() {
    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return ctx;
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_STRATEGY, Z_DEFAULT_STRATEGY);
    return ctx;
}

std::string set_header(spng_ctx* ctx, int width, int height, uint8_t color_type) {
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = color_type;
    if (int rc = spng_set_ihdr(ctx, &ihdr); rc != 0) return spng_failure("header", rc);
    return {};
}

std::vector<uint8_t> finish(spng_ctx* ctx, const void* pixels, std::size_t size,
                            std::string* error) {
    if (int rc = spng_encode_image(ctx, pixels, size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
        rc != 0) {
        if (error) *error = spng_failure("encoding", rc);
        return {};
    }
    std::size_t length = 0;
    int rc = 0;
    std::unique_ptr<void, decltype(&std::free)> buffer(spng_get_png_buffer(ctx, &length, &rc),
                                                       &std::free);
    if (!buffer) {
        if (error) *error = spng_failure("encoding", rc);
        return {};
    }
    const auto* bytes = static_cast<const uint8_t*>(buffer.get());
    if (error) error->clear();
    return std::vector<uint8_t>(bytes, bytes + length);
}

namespace {

// An encoder's failure line, "png: " once, whether or not the reason already says it.
std::string png_error(std::string why) {
    return why.starts_with("png: ") ? std::move(why) : "png: " + std::move(why);
}

}  // namespace

std::vector<uint8_t> encode_indexed(int width, int height, std::span<const uint8_t> indices,
                                    std::span<const uint32_t> palette, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = png_error(std::move(why));
        return std::vector<uint8_t>{};
    };
    if (std::string why = check_image_size(width, height); !why.empty()) return fail(why);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (indices.size() != count) {
        return fail("index buffer holds " + std::to_string(indices.size()) + " bytes, expected " +
                    std::to_string(count));
    }
    if (palette.empty() || palette.size() > 256) {
        return fail("a palette of " + std::to_string(palette.size()) + " entries");
    }
    // Every byte indexes a palette of 256 entries, which is what GIF frames mostly carry, so
    // the pass over every pixel is only needed for a smaller one.
    if (palette.size() < 256 &&
        *std::max_element(indices.begin(), indices.end()) >= palette.size()) {
        return fail("an index past the palette of " + std::to_string(palette.size()) + " entries");
    }

    Ctx ctx = encoder();
    if (!ctx) return fail("out of memory");
    // Palette indices gain nothing from a row filter.
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
    if (std::string why = set_header(ctx.get(), width, height, SPNG_COLOR_TYPE_INDEXED);
        !why.empty())
        return fail(why);
    spng_plte plte{};
    spng_trns trns{};
    plte.n_entries = static_cast<uint32_t>(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
        uint8_t p[4];
        std::memcpy(p, &palette[i], 4);
        plte.entries[i] = {p[0], p[1], p[2], 255};
        trns.type3_alpha[i] = p[3];
        if (p[3] != 255) trns.n_type3_entries = static_cast<uint32_t>(i + 1);
    }
    if (int rc = spng_set_plte(ctx.get(), &plte); rc != 0) return fail(spng_failure("palette", rc));
    if (trns.n_type3_entries) {
        if (int rc = spng_set_trns(ctx.get(), &trns); rc != 0)
            return fail(spng_failure("transparency", rc));
    }
    return finish(ctx.get(), indices.data(), indices.size(), error);
}

std::vector<uint8_t> encode(const Image& image, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = png_error(std::move(why));
        return std::vector<uint8_t>{};
    };
    if (std::string why = check_image_size(image.width, image.height); !why.empty()) {
        return fail(why);
    }
    if (image.rgba.size() != rgba_size(image.width, image.height)) {
        return fail("pixel buffer holds " + std::to_string(image.rgba.size()) +
                    " bytes, expected " + std::to_string(rgba_size(image.width, image.height)));
    }

    std::vector<uint32_t> palette;
    const std::vector<uint8_t> indices = palette_indices(image, palette);
    if (!indices.empty()) return encode_indexed(image.width, image.height, indices, palette, error);

    Ctx ctx = encoder();
    if (!ctx) return fail("out of memory");
    // RGBA rows take Sub, which suits smooth pictures.
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
    if (std::string why =
            set_header(ctx.get(), image.width, image.height, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA);
        !why.empty()) {
        if (error) *error = why;
        return {};
    }
    return finish(ctx.get(), image.rgba.data(), image.rgba.size(), error);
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

std::string check_png(std::span<const uint8_t> bytes) {
    try {
        return check(bytes);
    } catch (const std::exception& e) {
        return std::string("png: ") + e.what();
    }
}

std::vector<uint8_t> encode_indexed_png(int width, int height, std::span<const uint8_t> indices,
                                        std::span<const uint32_t> palette, std::string* error) {
    try {
        return encode_indexed(width, height, indices, palette, error);
    } catch (const std::exception& e) {
        if (error) *error = std::string("png: ") + e.what();
        return {};
    }
}

std::vector<uint8_t> encode_png(const IndexedFrame& frame, std::string* error) {
    if (frame.palette.empty()) return encode_png(Image{frame.width, frame.height, frame.rgba}, error);
    return encode_indexed_png(frame.width, frame.height, frame.indices, frame.palette, error);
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
