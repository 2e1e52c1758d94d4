/*
 * Tests the entry points that take raw bytes and choose a decoder by signature, holding them to
 * what the PNG, JPEG and GIF decoders return. Small helpers build one good sample per format, then
 * derive bad input from copies: cut short, joined to noise, or patched to claim another size. Most
 * tests walk a table of named cases and compare pixels, sizes or error texts, where the prefix of
 * an error tells which decoder refused. The size reader and the checker are compared with
 * decode_image itself, so a change to its wording or verdict must reach them too.
 */
#include "platform/media/image_decode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <functional>
#include <random>

#include "platform/media/gif.h"
#include "platform/media/jpeg.h"
#include "platform/media/png.h"
#include "tests/media/fixtures.h"

namespace platform::media {
namespace {

using media_test::solid_frame;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Bytes = std::vector<uint8_t>;

Bytes sample_png() {
    return encode_png(media_test::varied_pattern(5, 3));
}
// JPEG loses detail, so tests compare two decodes of these bytes with each other, not with the
// pattern.
Bytes sample_jpeg() {
    return media_test::make_jpeg(media_test::gradient_pattern(16, 8), 90, TJSAMP_420);
}
Bytes sample_gif() {
    return media_test::make_gif(3, 2, {{255, 0, 0}, {0, 0, 255}},
                                {solid_frame(0, 0, 3, 2, 0), solid_frame(0, 0, 1, 1, 1)});
}

// The head is taken by value, so a sample passed in stays intact for the cases after it.
Bytes concat(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The standard fixes the sequence mt19937 gives for a seed, so a case sees the same noise on every
// run and platform.
Bytes random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<uint8_t>(rng());
    return out;
}

// A keep larger than the input would pad it with zero bytes instead of cutting it, so callers must
// stay within the size.
Bytes truncated(Bytes bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// The SOF0/SOF2 frame header's height and width are the 16-bit fields 3 and 5 bytes after its
// length; rewriting them makes a header claim any size while the file stays well-formed.
Bytes jpeg_claiming(Bytes jpeg, int width, int height) {
    // The search starts after the two-byte start-of-image marker, and its bound keeps the furthest
    // write, i + 8, inside the buffer.
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            // Height comes before width, each with its high byte first: a height of 60000 is
            // 0xEA60 and is written as EA, then 60.
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height & 0xFF);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width & 0xFF);
            return jpeg;
        }
    }
    // ADD_FAILURE marks the test failed and carries on; an ASSERT macro would not compile here, as
    // it returns no value.
    ADD_FAILURE() << "no frame header in sample JPEG";
    return jpeg;
}

TEST(SniffImageFormat, ReadsOnlyTheSignature) {
    struct Case {
        const char* name;
        Bytes bytes;
        ImageFormat format;
    };
    // Byte 4 is the digit after "GIF8", so this turns the version into 87a and leaves the rest of
    // the file alone.
    Bytes gif87 = sample_gif();
    gif87[4] = '7';
    // Several refusals are one step from a match: seven of PNG's eight signature bytes, FF D8
    // without the third byte FF, and a GIF version of 88a.
    const Case cases[] = {
        {"png", sample_png(), ImageFormat::Png},
        {"jpeg", sample_jpeg(), ImageFormat::Jpeg},
        {"gif89a", sample_gif(), ImageFormat::Gif},
        {"gif87a", gif87, ImageFormat::Gif},
        {"empty", {}, ImageFormat::Unknown},
        {"png signature cut short", truncated(sample_png(), 7), ImageFormat::Unknown},
        {"bare jpeg start of image", {0xFF, 0xD8}, ImageFormat::Unknown},
        {"gif with unknown version", {'G', 'I', 'F', '8', '8', 'a', 0, 0}, ImageFormat::Unknown},
        {"bmp", {'B', 'M', 0x3A, 0, 0, 0, 0, 0}, ImageFormat::Unknown},
        {"webp", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'}, ImageFormat::Unknown},
        {"html error page", {'<', 'h', 't', 'm', 'l', '>'}, ImageFormat::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sniff_image_format(c.bytes), c.format) << c.name;
    }
}

TEST(DecodeImage, MatchesTheDecoderForEachFormat) {
    const Bytes png = sample_png(), jpeg = sample_jpeg(), gif = sample_gif();
    const Decoded<Image> expected[] = {decode_png(png), decode_jpeg(jpeg),
                                       decode_gif_first_frame(gif)};
    // Same order as the expected results above, because the loop pairs the two arrays by index.
    const Bytes* inputs[] = {&png, &jpeg, &gif};
    for (int i = 0; i < 3; ++i) {
        // The format's own decoder must succeed first, so that a fault there is not taken for a
        // wrong choice of decoder.
        ASSERT_TRUE(expected[i]) << expected[i].error;
        const Decoded<Image> got = decode_image(*inputs[i]);
        ASSERT_TRUE(got) << i << ": " << got.error;
        EXPECT_EQ(got.value->width, expected[i].value->width) << i;
        EXPECT_EQ(got.value->height, expected[i].value->height) << i;
        EXPECT_EQ(got.value->rgba, expected[i].value->rgba) << i;
    }
    // The GIF's second frame paints (0, 0) blue; a still picture shows only the first.
    const Decoded<Image> still = decode_image(gif);
    ASSERT_TRUE(still);
    EXPECT_EQ(media_test::pixel(*still.value, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(DecodeImage, RefusesUnknownSignatures) {
    const Bytes cases[] = {
        {'B', 'M', 0x3A, 0, 0, 0, 0, 0},
        {'<', 'h', 't', 'm', 'l', '>'},
        random_bytes(64, 7),
        truncated(sample_png(), 7),
    };
    for (const Bytes& bytes : cases) {
        const Decoded<Image> decoded = decode_image(bytes);
        EXPECT_FALSE(decoded);
        EXPECT_THAT(decoded.error, StartsWith("image: unknown picture format"));
    }
}

TEST(DecodeImage, TrustsTheSignatureOverTheContent) {
    // A PNG signature on JPEG data goes to the PNG decoder, which refuses it.
    const Bytes png_signature = truncated(sample_png(), 8);
    const Decoded<Image> decoded = decode_image(concat(png_signature, sample_jpeg()));
    EXPECT_FALSE(decoded);
    // The prefix is the proof of routing: the JPEG decoder would have reported under its own name.
    EXPECT_THAT(decoded.error, StartsWith("png: "));
}

using Decoder = std::function<std::string(const Bytes&)>;

// Each decoder reduced to its error text, empty meaning it accepted the input.
const Decoder kImage = [](const Bytes& b) { return decode_image(b).error; };
const Decoder kPng = [](const Bytes& b) { return decode_png(b).error; };
const Decoder kJpeg = [](const Bytes& b) { return decode_jpeg(b).error; };
// This decodes the whole animation, not just the first frame, because one case removes the last 6
// bytes of the sample, which lie after its first frame.
const Decoder kGif = [](const Bytes& b) { return decode_gif(b).error; };

struct MalformedCase {
    const char* name;
    Decoder decoder;
    Bytes bytes;
    const char* error_prefix;
    const char* reason = "";  // A substring the error must contain, when the cause is certain.
};

// Every case must fail with a message from the right decoder, and (under the sanitizer
// build) without a memory error or a huge allocation.
TEST(MalformedInput, IsRefusedWithAnError) {
    const Bytes png = sample_png(), jpeg = sample_jpeg(), gif = sample_gif();
    // 16384 x 8192 is 134,217,728 pixels, so that refusal must come from the pixel count and not
    // from a side. JPEG stores a side in 16 bits, at most 65535, hence 60000 there, while PNG's
    // 32-bit fields can claim 100000.
    const MalformedCase cases[] = {
        {"empty to decode_image", kImage, {}, "image: ", "empty"},
        {"empty to decode_png", kPng, {}, "png: ", "empty"},
        {"empty to decode_jpeg", kJpeg, {}, "jpeg: ", "empty"},
        {"empty to decode_gif", kGif, {}, "gif: ", "empty"},
        {"png signature only", kImage, truncated(png, 8), "png: "},
        {"png cut in half", kImage, truncated(png, png.size() / 2), "png: "},
        {"jpeg cut in half", kImage, truncated(jpeg, jpeg.size() / 2), "jpeg: "},
        {"jpeg headers only", kJpeg, truncated(jpeg, 4), "jpeg: "},
        {"gif cut in frame data", kGif, truncated(gif, gif.size() - 6), "gif: "},
        {"gif cut in header", kImage, truncated(gif, 9), "gif: "},
        {"random bytes to decode_png", kPng, random_bytes(512, 1), "png: "},
        {"random bytes to decode_jpeg", kJpeg, random_bytes(512, 2), "jpeg: "},
        {"random bytes to decode_gif", kGif, random_bytes(512, 3), "gif: "},
        {"png signature then random", kImage, concat(truncated(png, 8), random_bytes(512, 4)),
         "png: "},
        {"jpeg signature then random", kImage, concat({0xFF, 0xD8, 0xFF}, random_bytes(512, 5)),
         "jpeg: "},
        {"gif signature then random", kImage, concat(truncated(gif, 6), random_bytes(512, 6)),
         "gif: "},
        {"png claiming 100000 x 100000", kImage, media_test::png_header_only(100000, 100000),
         "png: ", "too large"},
        {"png within side limit but over pixel limit", kImage,
         media_test::png_header_only(16384, 8192), "png: ", "too large"},
        {"jpeg claiming 60000 x 60000", kImage, jpeg_claiming(jpeg, 60000, 60000),
         "jpeg: ", "too large"},
        {"jpeg claiming 16384 x 8192", kImage, jpeg_claiming(jpeg, 16384, 8192),
         "jpeg: ", "too large"},
    };
    for (const MalformedCase& c : cases) {
        const std::string error = c.decoder(c.bytes);
        // An accepted input leaves no error text and so fails this check too, which is why there
        // is no separate test for refusal.
        EXPECT_THAT(error, StartsWith(c.error_prefix)) << c.name;
        EXPECT_THAT(error, HasSubstr(c.reason)) << c.name;
    }
}

TEST(ReadImageSize, GivesTheDecodedSizeOrTheDecodersRefusal) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string error_start;  // empty: the size must match decode_image's
    };
    const Bytes png = sample_png();
    const Bytes jpeg = sample_jpeg();
    // The 33 bytes kept of the PNG are its 8-byte signature and the 25-byte IHDR chunk (length 4,
    // type 4, data 13, CRC 4). A 20000 x 1 picture has few pixels, so only its side can be too
    // large. The GIF without a screen has all 13 header bytes with a width of 0, so it is refused
    // for its size and not for being short.
    const std::vector<Case> cases = {
        {"png", png, ""},
        {"jpeg", jpeg, ""},
        {"gif", sample_gif(), ""},
        // Only the header is read, so a body cut short still has its size.
        {"png cut after its header", Bytes(png.begin(), png.begin() + 33), ""},
        {"empty", {}, "image: empty input"},
        {"unknown", Bytes{'G', 'I', 'F', '7'}, "image: unknown picture format"},
        {"png too wide", media_test::png_header_only(20000, 1), "png: picture too large"},
        {"png zero height", media_test::png_header_only(4, 0), "png: "},
        {"jpeg signature only", Bytes{0xFF, 0xD8, 0xFF}, "jpeg: "},
        {"gif cut in its screen", Bytes{'G', 'I', 'F', '8', '9', 'a', 3}, "gif: "},
        {"gif without a screen", concat({'G', 'I', 'F', '8', '9', 'a', 0, 0, 1, 0}, Bytes(3, 0)),
         "gif: logical screen: invalid size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto size = read_image_size(c.bytes);
        if (!c.error_start.empty()) {
            EXPECT_FALSE(size.ok());
            EXPECT_THAT(size.error, StartsWith(c.error_start));
            continue;
        }
        ASSERT_TRUE(size.ok()) << size.error;
        // A file cut after its header cannot serve as the reference, so a case with "cut" in its
        // name is compared with the whole PNG sample. A new cut case that expects a size must
        // therefore come from that sample, or this choice must change.
        auto full = decode_image(
            std::string_view(c.name).find("cut") == std::string_view::npos ? c.bytes : png);
        ASSERT_TRUE(full.ok()) << full.error;
        EXPECT_EQ(size.value->width, full.value->width);
        EXPECT_EQ(size.value->height, full.value->height);
    }
}

TEST(CheckImage, GivesTheDecodersAnswerForEveryInput) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool decodes;
    };
    const Bytes jpeg = media_test::make_jpeg(media_test::gradient_pattern(64, 40), 90, TJSAMP_420);
    // Zero means not found. The search starts at 2, so no real position can be mistaken for it,
    // and it stops at the first start-of-scan marker, FF DA.
    std::size_t scan = 0;
    for (std::size_t i = 2; i + 1 < jpeg.size() && scan == 0; ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) scan = i;
    ASSERT_NE(scan, 0u);
    // Halfway from the scan marker to the end of the file: a marker at 600 in 1000 bytes gives
    // 800. The damage thus falls in the compressed data, leaving the headers readable.
    const std::size_t mid = (scan + jpeg.size()) / 2;
    Bytes end_in_scan = jpeg;
    // FF D9 is the end-of-image marker. The bytes after it stay in place, unlike in the truncated
    // case.
    end_in_scan[mid] = 0xFF;
    end_in_scan[mid + 1] = 0xD9;
    Bytes flipped = jpeg;
    // XOR with a nonzero value changes each of the 24 bytes, whatever it held before.
    for (std::size_t i = mid; i < mid + 24; ++i) flipped[i] ^= 0x5A;
    // With 4:2:0 the coding blocks are 16 x 16, so 33 x 17 needs 3 by 2 of them, the last column
    // and row holding a single line of pixels. The grey picture's 45 bytes are its 9 x 5 pixels.
    const std::vector<Case> cases = {
        {"png", sample_png(), true},
        {"gif", sample_gif(), true},
        {"jpeg", jpeg, true},
        // Partial blocks at the edges, and a side that an eighth rounds up to one pixel.
        {"jpeg of odd size",
         media_test::make_jpeg(media_test::gradient_pattern(33, 17), 90, TJSAMP_420), true},
        {"jpeg of one pixel",
         media_test::make_jpeg(media_test::gradient_pattern(1, 1), 90, TJSAMP_444), true},
        {"progressive jpeg",
         media_test::make_jpeg(media_test::gradient_pattern(40, 9), 90, TJSAMP_422,
                               TJFLAG_PROGRESSIVE),
         true},
        {"grey jpeg", media_test::make_grey_jpeg(Bytes(45, 120), 9, 5), true},
        {"jpeg cut in its scan", truncated(jpeg, mid), false},
        {"jpeg with its end inside the scan", end_in_scan, false},
        {"jpeg with damaged entropy data", flipped, false},
        {"jpeg claiming too big a size", jpeg_claiming(jpeg, 20000, 20000), false},
        {"jpeg signature only", Bytes{0xFF, 0xD8, 0xFF}, false},
        {"jpeg signature and noise", concat({0xFF, 0xD8, 0xFF}, random_bytes(200, 3)), false},
        {"gif cut in its screen", Bytes{'G', 'I', 'F', '8', '9', 'a', 3}, false},
        {"empty", {}, false},
        {"unknown", Bytes{'G', 'I', 'F', '7'}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = decode_image(c.bytes).error;
        // Checks the table against decode_image before the comparison, so damage that happened to
        // decode, or a good file refused by both functions, cannot pass as agreement.
        ASSERT_EQ(expected.empty(), c.decodes) << expected;
        EXPECT_EQ(check_image(c.bytes), expected);
    }
}

namespace check_parity {

// A copy of `png` with one byte of its first IDAT chunk's data flipped (CRC left as it was) or,
// with `crc`, one byte of that chunk's CRC.
Bytes damaged_idat(Bytes png, bool crc) {
    // Chunks start after the 8-byte signature and carry 12 bytes besides their data: length, type
    // and CRC. IHDR at 8 with 13 data bytes puts the next chunk at 33. The bound keeps the length
    // and type reads inside the buffer.
    for (std::size_t i = 8; i + 12 <= png.size();) {
        // The length is big-endian. The top byte is widened first, since as an int a value of 128
        // or more would turn negative when shifted by 24.
        const std::size_t length = (std::size_t{png[i]} << 24) | (png[i + 1] << 16) |
                                   (png[i + 2] << 8) | png[i + 3];
        if (std::equal(png.begin() + static_cast<std::ptrdiff_t>(i + 4),
                       png.begin() + static_cast<std::ptrdiff_t>(i + 8), "IDAT")) {
            // Data begins at i + 8 and the CRC follows it. For a chunk at 33 with 40 data bytes,
            // this flips byte 61 in the data or byte 81, the first of the CRC.
            png[crc ? i + 8 + length : i + 8 + length / 2] ^= 0x5A;
            return png;
        }
        i += 12 + length;
    }
    // With no IDAT chunk the copy comes back undamaged; the last check of the test below would
    // then fail.
    return png;
}

// The end of the last IDAT chunk: a file cut there still decodes.
Bytes cut_after_idat(Bytes png) {
    // The zero length and type of the closing chunk. Erasing from here to the end also removes the
    // CRC behind them.
    const Bytes iend = {0, 0, 0, 0, 'I', 'E', 'N', 'D'};
    auto at = std::search(png.begin(), png.end(), iend.begin(), iend.end());
    png.erase(at, png.end());
    return png;
}

// check_image reads a PNG a row at a time without holding it, and must still say exactly what
// decode_image says, for every PNG layout and for damaged files.
TEST(CheckImage, GivesDecodeImagesVerdictOnEveryPngLayoutAndDamage) {
    const Bytes rgba = sample_png();
    // Six samples of two bytes each, hence 12 bytes for 3 x 2 pixels.
    const Bytes grey16 = media_test::make_png(3, 2, SPNG_COLOR_TYPE_GRAYSCALE, 16,
                                              {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // Pixels are packed from the high bits down: 0x1B is 00 01 10 11, indices 0 to 3, and 0xE4 is
    // the same row reversed. The two tRNS values cover entries 0 and 1; the other entries are
    // opaque.
    const Bytes indexed = media_test::make_png(4, 2, SPNG_COLOR_TYPE_INDEXED, 2, {0x1B, 0xE4},
                                               {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}},
                                               {0, 128});
    // Only index 0 has a palette entry; 1, 2 and 3 do not. The table sets no verdict for this
    // file, only that both functions give the same one.
    const Bytes index_past_palette =
        media_test::make_png(4, 1, SPNG_COLOR_TYPE_INDEXED, 8, {0, 1, 2, 3}, {{1, 2, 3}});
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"rgba", rgba},
        {"16-bit grey", grey16},
        {"2-bit indexed with tRNS", indexed},
        {"an index past the palette", index_past_palette},
        {"cut after the image data", cut_after_idat(rgba)},
        {"image data damaged", damaged_idat(rgba, false)},
        {"image data's CRC damaged", damaged_idat(rgba, true)},
        {"cut in half", truncated(rgba, rgba.size() / 2)},
        {"header only", media_test::png_header_only(4, 4)},
        {"over the size limit", media_test::png_header_only(16384, 8192)},
        {"signature then random", concat(truncated(rgba, 8), random_bytes(512, 9))},
        {"jpeg", sample_jpeg()},
        {"gif", sample_gif()},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_EQ(check_image(bytes), decode_image(bytes).error) << name;
    }
    // Agreement alone would also hold if both functions accepted everything or refused everything,
    // so one verdict of each kind is fixed here.
    EXPECT_EQ(check_image(rgba), "");
    EXPECT_NE(check_image(damaged_idat(rgba, false)), "");
}

}  // namespace check_parity
}  // namespace
}  // namespace platform::media
