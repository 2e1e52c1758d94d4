/*
 * Builds the images that media tests decode: pixel patterns, and JPEG, PNG and GIF files made from
 * them in memory. The encoders are TurboJPEG, libspng and giflib, with their handles and buffers
 * held by owners that release them when an error throws. One PNG is put together by hand, chunk by
 * chunk, because it has no pixel data for an encoder to work on. Pixels are RGBA, four bytes each,
 * in rows from the top without padding, except where a function takes grey or raw samples.
 */
#include "tests/media/fixtures.h"

#include <gif_lib.h>
#include <spng.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace media_test {
namespace {

// Appends the most significant byte first, as PNG stores its integers: 0x01020304 becomes 01 02 03
// 04.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Written out here because the tests link no zlib of their own.
uint32_t crc32(const uint8_t* data, std::size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // The bracket is all ones when the lowest bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends one PNG chunk: length, four-letter type, data, checksum. The length counts the data
// alone, whereas the checksum covers type and data, hence `start` is taken after the length. An
// empty chunk is fine: its length is 0 and its checksum covers just the type.
void put_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32(out.data() + start, out.size() - start));
}

// The shared JPEG path for colour and grey; `pitch` is the length of a row in bytes, so it depends
// on the pixel format.
std::vector<uint8_t> jpeg_from(const uint8_t* pixels, int width, int pitch, int height,
                               int pixel_format, int subsampling, int quality, int flags) {
    std::unique_ptr<void, decltype(&tjDestroy)> tj(tjInitCompress(), &tjDestroy);
    if (!tj) throw std::runtime_error("tjInitCompress failed");
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With a null buffer and no flag against it, TurboJPEG allocates the output itself, so it is
    // copied and then given back with tjFree.
    if (tjCompress2(tj.get(), pixels, width, pitch, height, pixel_format, &jpeg, &size, subsampling,
                    quality, flags) != 0) {
        throw std::runtime_error(std::string("tjCompress2: ") + tjGetErrorStr2(tj.get()));
    }
    std::vector<uint8_t> out(jpeg, jpeg + size);
    tjFree(jpeg);
    return out;
}

// giflib's output callback: UserData is the vector that was passed to EGifOpen. Returning the full
// length reports that everything was written.
int write_to_vector(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using Map = std::unique_ptr<ColorMapObject, MapDeleter>;

// An empty list gives a null map, which giflib takes as no colour table. Otherwise the size is
// rounded up to a power of two, as GIF colour tables require: 5 colours make a table of 8 with
// three black entries, and 1 colour makes a table of 2.
Map make_map(const std::vector<Rgb>& colors) {
    if (colors.empty()) return nullptr;
    int size = 2;
    while (size < static_cast<int>(colors.size())) size *= 2;
    std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colors.size(); ++i) {
        entries[i] = GifColorType{colors[i].r, colors[i].g, colors[i].b};
    }
    Map map(GifMakeMapObject(size, entries.data()));
    if (!map) throw std::runtime_error("GifMakeMapObject failed");
    return map;
}

// Turns giflib's error return into an exception that names the step; the reason is kept in the
// file object, so `gif` must still be open.
void check(int rc, GifFileType* gif, const char* what) {
    if (rc == GIF_ERROR) {
        throw std::runtime_error(std::string(what) + ": " + GifErrorString(gif->Error));
    }
}

}  // namespace

// The four bytes of one pixel, which must lie inside the image. In a 4-pixel-wide image, x=2 and
// y=1 give offset (4+2)*4 = 24.
std::vector<uint8_t> pixel(const Image& image, int x, int y) {
    const auto at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba.begin() + at, image.rgba.begin() + at + 4};
}

Image varied_pattern(int width, int height) {
    Image image{width, height, std::vector<uint8_t>(platform::media::rgba_size(width, height))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The casts wrap at 256, so neighbours differ sharply: in the second channel x=20
            // gives 351, stored as 95.
            p[0] = static_cast<uint8_t>(x * 7 + y * 3);
            p[1] = static_cast<uint8_t>(x * 13 + 91);
            p[2] = static_cast<uint8_t>(y * 29 + 5);
            // Every fourth pixel fully transparent, still with colour: a decoder or encoder that
            // premultiplies or drops colour under alpha 0 loses it.
            p[3] = (x + y) % 4 == 0 ? 0 : static_cast<uint8_t>(255 - x * 5 - y);
        }
    }
    return image;
}

// An opaque image that changes slowly. Red climbs from 20 to 220 across the width and green falls
// from 230 to 50 down the height; at width 5 the reds are 20, 70, 120, 170 and 220. A single
// column or row keeps the start value, which avoids dividing by zero.
Image gradient_pattern(int width, int height) {
    Image image{width, height, std::vector<uint8_t>(platform::media::rgba_size(width, height))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(width > 1 ? 20 + x * 200 / (width - 1) : 20);
            p[1] = static_cast<uint8_t>(height > 1 ? 230 - y * 180 / (height - 1) : 230);
            p[2] = 64;
            p[3] = 255;
        }
    }
    return image;
}

// JPEG has no alpha channel, so the fourth byte of each pixel is skipped and transparency is lost.
std::vector<uint8_t> make_jpeg(const Image& image, int quality, int subsampling, int flags) {
    return jpeg_from(image.rgba.data(), image.width, image.width * 4, image.height, TJPF_RGBA,
                     subsampling, quality, flags);
}

// One byte per pixel, so the pitch equals the width.
std::vector<uint8_t> make_grey_jpeg(const std::vector<uint8_t>& grey, int width, int height) {
    return jpeg_from(grey.data(), width, width, height, TJPF_GRAY, TJSAMP_GRAY, 95, 0);
}

// Encodes `raw` as it stands: the samples must already have the layout that colour type and bit
// depth call for, with nothing converted. An empty palette or alpha list leaves its chunk out.
std::vector<uint8_t> make_png(int width, int height, int color_type, int bit_depth,
                              const std::vector<uint8_t>& raw, const std::vector<Rgb>& palette,
                              const std::vector<uint8_t>& palette_alpha) {
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER),
                                                            &spng_ctx_free);
    // Makes libspng collect the file in memory, which is what spng_get_png_buffer hands over at
    // the end.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = static_cast<uint8_t>(bit_depth);
    ihdr.color_type = static_cast<uint8_t>(color_type);
    // The header is set first because libspng checks the palette and the transparency against it.
    if (spng_set_ihdr(ctx.get(), &ihdr) != 0) throw std::runtime_error("spng_set_ihdr");
    if (!palette.empty()) {
        spng_plte plte{};
        plte.n_entries = static_cast<uint32_t>(palette.size());
        // The library's array has 256 entries, the most a PNG palette can have, so the caller must
        // not pass more.
        for (std::size_t i = 0; i < palette.size(); ++i) {
            plte.entries[i] = {palette[i].r, palette[i].g, palette[i].b, 0};
        }
        if (spng_set_plte(ctx.get(), &plte) != 0) throw std::runtime_error("spng_set_plte");
    }
    if (!palette_alpha.empty()) {
        spng_trns trns{};
        // The list may be shorter than the palette; PNG treats the remaining entries as opaque.
        trns.n_type3_entries = static_cast<uint32_t>(palette_alpha.size());
        std::memcpy(trns.type3_alpha, palette_alpha.data(), palette_alpha.size());
        if (spng_set_trns(ctx.get(), &trns) != 0) throw std::runtime_error("spng_set_trns");
    }
    if (int rc = spng_encode_image(ctx.get(), raw.data(), raw.size(), SPNG_FMT_PNG,
                                   SPNG_ENCODE_FINALIZE);
        rc != 0) {
        throw std::runtime_error(std::string("spng_encode_image: ") + spng_strerror(rc));
    }
    std::size_t size = 0;
    int rc = 0;
    // Ownership of the buffer passes to the caller, hence std::free. The returned vector copies
    // the bytes before the buffer is released.
    std::unique_ptr<void, decltype(&std::free)> buf(spng_get_png_buffer(ctx.get(), &size, &rc),
                                                    &std::free);
    if (!buf) throw std::runtime_error("spng_get_png_buffer");
    const auto* first = static_cast<const uint8_t*>(buf.get());
    return {first, first + size};
}

// A PNG with correct checksums but no image data, 45 bytes long whatever size it claims: 8 for the
// signature, 25 for the header chunk, 12 for the end chunk. Huge dimensions can be tried without
// creating their pixels.
std::vector<uint8_t> png_header_only(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put_u32(ihdr, width);
    put_u32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive, no interlace.
    put_chunk(out, "IHDR", ihdr);
    put_chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> make_gif(int width, int height, const std::vector<Rgb>& global_map,
                              const std::vector<GifFrame>& frames) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, write_to_vector, &error);
    if (!gif) throw std::runtime_error(std::string("EGifOpen: ") + GifErrorString(error));
    // Closes the file on every way out, including a throw. Closing still writes to `out`, which is
    // declared earlier and so outlives this owner.
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> closer(gif, [](GifFileType* g) {
        int ignored = 0;
        EGifCloseFile(g, &ignored);
    });
    // Selects GIF89a, the version that has graphics control extensions.
    EGifSetGifVersion(gif, true);
    Map global = make_map(global_map);
    check(EGifPutScreenDesc(gif, width, height, 8, 0, global.get()), gif, "screen");
    for (const GifFrame& f : frames) {
        // A control block applies to the image after it, so it has to be written before the image
        // descriptor.
        if (f.control) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = f.disposal;
            gcb.DelayTime = f.delay;
            gcb.TransparentColor = f.transparent;
            GifByteType ext[4];
            const auto len = EGifGCBToExtension(&gcb, ext);
            check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext), gif,
                  "control block");
        }
        Map local = make_map(f.local_map);
        check(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlace, local.get()),
              gif, "image");
        std::vector<int> order;
        if (f.interlace) {
            // The four interlace passes, since giflib writes rows in the order given and does not
            // rearrange them. A height of 10 gives 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
            for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
                for (int y = start; y < f.height; y += step) order.push_back(y);
            }
        } else {
            for (int y = 0; y < f.height; ++y) order.push_back(y);
        }
        for (int y : order) {
            // A copy, because EGifPutLine takes a non-const pointer. `indices` is stored top to
            // bottom even for an interlaced frame and must hold width times height entries.
            std::vector<GifPixelType> row(f.indices.begin() + y * f.width,
                                          f.indices.begin() + (y + 1) * f.width);
            check(EGifPutLine(gif, row.data(), f.width), gif, "line");
        }
    }
    // Has to happen before the return: left to the destructor, it could run after `out` had been
    // moved into the result.
    closer.reset();  // Writes the trailer.
    return out;
}

// A frame filled with one palette index; the fields not set here keep the defaults of GifFrame.
GifFrame solid_frame(int left, int top, int width, int height, uint8_t index) {
    GifFrame f;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    f.indices.assign(static_cast<std::size_t>(width) * height, index);
    return f;
}

}  // namespace media_test
