#include "platform/media/png.h"

#include <spng.h>
#include <zlib.h>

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

void put_be32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void put_chunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data,
               std::size_t size) {
    put_be32(out, static_cast<uint32_t>(size));
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    put_be32(out, static_cast<uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(size + 4))));
}

uint32_t pixel_at(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Rows of palette indices, each led by filter byte 0, when the picture has at most 256 colours
// (counting alpha); empty otherwise. GIF frames always fit, and a quarter of the bytes to
// deflate is most of the encoding time saved.
std::vector<uint8_t> palette_rows(const Image& image, std::vector<uint32_t>& palette) {
    constexpr std::size_t kSlots = 1024;  // a power of two, well above 256 entries
    std::array<uint32_t, kSlots> keys{};
    std::array<int16_t, kSlots> slots;
    slots.fill(-1);
    const std::size_t w = static_cast<std::size_t>(image.width);
    std::vector<uint8_t> rows((w + 1) * static_cast<std::size_t>(image.height));
    const uint8_t* in = image.rgba.data();
    uint8_t* out = rows.data();
    uint32_t last = 0;
    int last_index = -1;
    for (int y = 0; y < image.height; ++y) {
        *out++ = 0;
        for (std::size_t x = 0; x < w; ++x, in += 4) {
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
            *out++ = static_cast<uint8_t>(last_index);
        }
    }
    return rows;
}

// Rows of RGBA, each with the Sub filter, which suits the smooth pictures that have too many
// colours for a palette.
std::vector<uint8_t> rgba_rows(const Image& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::vector<uint8_t> rows((stride + 1) * static_cast<std::size_t>(image.height));
    const uint8_t* in = image.rgba.data();
    uint8_t* out = rows.data();
    for (int y = 0; y < image.height; ++y, in += stride) {
        *out++ = 1;
        for (std::size_t i = 0; i < stride; ++i)
            *out++ = static_cast<uint8_t>(in[i] - (i >= 4 ? in[i - 4] : 0));
    }
    return rows;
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

    std::vector<uint32_t> palette;
    std::vector<uint8_t> rows = palette_rows(image, palette);
    const bool indexed = !rows.empty();
    if (!indexed) rows = rgba_rows(image);

    // The files we write are caches read back on this device: zlib's fastest level costs a
    // little size and saves most of the time of its default one.
    uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packed_size);
    if (int rc =
            compress2(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()), 1);
        rc != Z_OK) {
        return fail(std::string("encoding: ") + zError(rc));
    }
    std::vector<uint8_t>().swap(rows);

    std::vector<uint8_t> out;
    out.reserve(packed_size + 3 * 256 + 256 + 64);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), std::begin(signature), std::end(signature));
    std::vector<uint8_t> header;
    put_be32(header, static_cast<uint32_t>(image.width));
    put_be32(header, static_cast<uint32_t>(image.height));
    // 8 bits, palette or RGBA colour, deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, static_cast<uint8_t>(indexed ? 3 : 6), 0, 0, 0});
    put_chunk(out, "IHDR", header.data(), header.size());
    if (indexed) {
        std::vector<uint8_t> rgb, alpha;
        std::size_t last_translucent = 0;
        for (uint32_t c : palette) {
            uint8_t p[4];
            std::memcpy(p, &c, 4);
            rgb.insert(rgb.end(), p, p + 3);
            alpha.push_back(p[3]);
            if (p[3] != 255) last_translucent = alpha.size();
        }
        put_chunk(out, "PLTE", rgb.data(), rgb.size());
        if (last_translucent) put_chunk(out, "tRNS", alpha.data(), last_translucent);
    }
    put_chunk(out, "IDAT", packed.data(), packed_size);
    put_chunk(out, "IEND", nullptr, 0);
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
