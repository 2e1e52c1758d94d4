#include "platform/media/png.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spng.h>

#include "tests/media/fixtures.h"

namespace platform::media {
namespace {

using media_test::Rgb;
using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Size {
    int width, height;
};

class PngRoundTrip : public ::testing::TestWithParam<Size> {};

TEST_P(PngRoundTrip, DecodesExactlyWhatWasEncoded) {
    const Image original = media_test::varied_pattern(GetParam().width, GetParam().height);
    std::string error;
    const std::vector<uint8_t> png = encode_png(original, &error);
    ASSERT_FALSE(png.empty()) << error;

    const Decoded<Image> decoded = decode_png(png);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.value->width, original.width);
    EXPECT_EQ(decoded.value->height, original.height);
    EXPECT_EQ(decoded.value->rgba, original.rgba);
}

// A single pixel, an odd width whose rows are not a multiple of 8 bytes, and a picture large
// enough that libspng splits it over several IDAT chunks.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(Size{1, 1}, Size{7, 3}, Size{61, 1}, Size{300, 257}));

// Pictures of few colours (GIF frames) are written with a palette; the colour count decides, and
// alpha counts: two pixels of one RGB under different alpha are two entries.
TEST(PngEncode, WritesAPaletteUpTo256ColoursAndLosesNoneOfThem) {
    struct Case {
        const char* name;
        int colours;     // distinct RGBA values, cycled over the pixels
        bool alpha;      // every other colour is the one before it at a lower alpha
        int color_type;  // IHDR's colour type in the file
    };
    const Case cases[] = {
        {"one colour", 1, false, SPNG_COLOR_TYPE_INDEXED},
        {"full palette", 256, false, SPNG_COLOR_TYPE_INDEXED},
        {"full palette, alpha apart", 256, true, SPNG_COLOR_TYPE_INDEXED},
        {"one colour too many", 257, false, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA},
        {"one too many, alpha apart", 257, true, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image{37, 29, {}};
        for (int i = 0; i < image.width * image.height; ++i) {
            const int k = (i * 7) % c.colours;
            const int rgb = c.alpha ? k / 2 : k;
            const uint8_t a = c.alpha && k % 2 ? static_cast<uint8_t>(k % 251) : 255;
            image.rgba.insert(image.rgba.end(),
                              {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), 77, a});
        }
        const std::vector<uint8_t> png = encode_png(image);
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png[25], c.color_type);
        const Decoded<Image> decoded = decode_png(png);
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(decoded.value->rgba, image.rgba);
    }
}

TEST(PngDecode, ConvertsEveryColourTypeToStraightRgba) {
    struct Case {
        const char* name;
        int color_type, bit_depth;
        std::vector<uint8_t> raw;  // Two pixels in the PNG's own sample layout.
        std::vector<uint8_t> expected_rgba;
        std::vector<uint8_t> palette_alpha = {};
    };
    constexpr int kGrey = SPNG_COLOR_TYPE_GRAYSCALE, kGreyAlpha = SPNG_COLOR_TYPE_GRAYSCALE_ALPHA,
                  kRgb = SPNG_COLOR_TYPE_TRUECOLOR, kIndexed = SPNG_COLOR_TYPE_INDEXED;
    const Case cases[] = {
        {"grey", kGrey, 8, {0, 200}, {0, 0, 0, 255, 200, 200, 200, 255}},
        {"grey alpha", kGreyAlpha, 8, {10, 20, 250, 0}, {10, 10, 10, 20, 250, 250, 250, 0}},
        {"rgb", kRgb, 8, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 255, 4, 5, 6, 255}},
        // 16-bit samples reduced to 8 bits; both bytes of each sample are equal so the case does
        // not depend on the byte order libspng's encoder expects.
        {"rgba 16-bit",
         SPNG_COLOR_TYPE_TRUECOLOR_ALPHA,
         16,
         {0x10, 0x10, 0x20, 0x20, 0x30, 0x30, 0x80, 0x80, 0xF0, 0xF0, 0xE0, 0xE0, 0xD0, 0xD0, 0, 0},
         {0x10, 0x20, 0x30, 0x80, 0xF0, 0xE0, 0xD0, 0x00}},
        // tRNS must become alpha; index 1 has no tRNS entry and so is opaque.
        {"palette with tRNS", kIndexed, 8, {0, 1}, {9, 8, 7, 0, 100, 110, 120, 255}, {0}},
        // Two 2-bit indices packed into the top of one byte: 0b01'10'0000.
        {"packed palette", kIndexed, 2, {0x60}, {100, 110, 120, 255, 200, 210, 220, 255}},
    };
    const std::vector<Rgb> palette = {{9, 8, 7}, {100, 110, 120}, {200, 210, 220}};
    for (const Case& c : cases) {
        const auto png = media_test::make_png(
            2, 1, c.color_type, c.bit_depth, c.raw,
            c.color_type == kIndexed ? palette : std::vector<Rgb>{}, c.palette_alpha);
        const Decoded<Image> decoded = decode_png(png);
        ASSERT_TRUE(decoded) << c.name << ": " << decoded.error;
        EXPECT_EQ(decoded.value->rgba, c.expected_rgba) << c.name;
    }
}

TEST(PngEncode, RefusesUnusableImages) {
    struct Case {
        const char* name;
        Image image;
        const char* reason;
    };
    const Case cases[] = {
        {"zero width", {0, 4, {}}, "invalid size"},
        {"buffer too short", {2, 2, std::vector<uint8_t>(15)}, "expected 16"},
        {"buffer too long", {2, 2, std::vector<uint8_t>(17)}, "expected 16"},
        {"side over limit", {kMaxImageSide + 1, 1, {}}, "too large"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(encode_png(c.image, &error).empty()) << c.name;
        EXPECT_THAT(error, StartsWith("png: ")) << c.name;
        EXPECT_THAT(error, HasSubstr(c.reason)) << c.name;
    }
}

TEST(PngDecode, RefusesCorruptChunkCrc) {
    std::vector<uint8_t> png = encode_png(media_test::varied_pattern(4, 4));
    ASSERT_FALSE(png.empty());
    // Bytes 16..19 are IHDR's width; this turns 4 into 260, still a plausible size, so only the
    // CRC check can catch it.
    png[18] ^= 0x01;
    const Decoded<Image> decoded = decode_png(png);
    EXPECT_FALSE(decoded);
    EXPECT_THAT(decoded.error, StartsWith("png: "));
}

}  // namespace
}  // namespace platform::media
