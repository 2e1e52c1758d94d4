#include "platform/media/jpeg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "tests/media/fixtures.h"

namespace platform::media {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Difference {
    double mean = 0;
    int max = 0;
};

// Colour channels only; alpha is checked separately because JPEG has none.
Difference colour_difference(const Image& a, const Image& b) {
    Difference d;
    long long sum = 0, count = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        if (i % 4 == 3) continue;
        const int diff = std::abs(int{a.rgba[i]} - int{b.rgba[i]});
        sum += diff;
        ++count;
        d.max = std::max(d.max, diff);
    }
    d.mean = count ? static_cast<double>(sum) / static_cast<double>(count) : 0;
    return d;
}

bool all_opaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

struct JpegCase {
    const char* name;
    int width, height;
    int subsampling;
    int flags;
};

class JpegDecode : public ::testing::TestWithParam<JpegCase> {};

// The pattern's channels run in different directions, so swapped channels, a wrong row pitch or
// a wrong pixel size give errors far beyond the tolerance, while JPEG's own loss stays inside.
TEST_P(JpegDecode, MatchesSourceWithinLoss) {
    const JpegCase& c = GetParam();
    const Image source = media_test::gradient_pattern(c.width, c.height);
    const auto jpeg = media_test::make_jpeg(source, 95, c.subsampling, c.flags);

    const Decoded<Image> decoded = decode_jpeg(jpeg);
    ASSERT_TRUE(decoded) << decoded.error;
    ASSERT_EQ(decoded.value->width, c.width);
    ASSERT_EQ(decoded.value->height, c.height);
    ASSERT_EQ(decoded.value->rgba.size(), source.rgba.size());
    EXPECT_TRUE(all_opaque(*decoded.value));
    const Difference d = colour_difference(*decoded.value, source);
    EXPECT_LT(d.mean, 2.0);
    EXPECT_LE(d.max, 16);
}

INSTANTIATE_TEST_SUITE_P(
    All, JpegDecode,
    ::testing::Values(JpegCase{"Full444", 32, 24, TJSAMP_444, 0},
                      // Odd sizes leave partial MCUs at the right and bottom edges.
                      JpegCase{"Odd420", 33, 17, TJSAMP_420, 0},
                      JpegCase{"Progressive422", 40, 9, TJSAMP_422, TJFLAG_PROGRESSIVE},
                      JpegCase{"OnePixel", 1, 1, TJSAMP_444, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JpegDecodeGrey, ExpandsToEqualChannels) {
    const int width = 9, height = 5;
    std::vector<uint8_t> grey(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<uint8_t>(40 + i * 4);

    const Decoded<Image> decoded = decode_jpeg(media_test::make_grey_jpeg(grey, width, height));
    ASSERT_TRUE(decoded) << decoded.error;
    ASSERT_EQ(decoded.value->rgba.size(), grey.size() * 4);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        const uint8_t* p = &decoded.value->rgba[i * 4];
        EXPECT_EQ(p[0], p[1]) << i;
        EXPECT_EQ(p[1], p[2]) << i;
        EXPECT_NEAR(p[0], grey[i], 6) << i;
        EXPECT_EQ(p[3], 255) << i;
    }
}

TEST(JpegDecodeCmyk, IsRefusedWithReason) {
    Image source = media_test::gradient_pattern(8, 8);  // Read as CMYK, the bytes are C, M, Y, K.
    std::unique_ptr<void, decltype(&tjDestroy)> tj(tjInitCompress(), &tjDestroy);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(tjCompress2(tj.get(), source.rgba.data(), 8, 32, 8, TJPF_CMYK, &jpeg, &size,
                          TJSAMP_444, 90, 0),
              0);
    const std::vector<uint8_t> bytes(jpeg, jpeg + size);
    tjFree(jpeg);

    const Decoded<Image> decoded = decode_jpeg(bytes);
    EXPECT_FALSE(decoded);
    EXPECT_THAT(decoded.error, StartsWith("jpeg: "));
    EXPECT_THAT(decoded.error, HasSubstr("CMYK"));
}

TEST(JpegDecodeCorrupt, RefusesEndMarkerInsideTheScan) {
    std::vector<uint8_t> jpeg =
        media_test::make_jpeg(media_test::gradient_pattern(64, 64), 90, TJSAMP_420);
    std::size_t scan = 0;
    for (std::size_t i = 2; i + 1 < jpeg.size() && scan == 0; ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) scan = i;
    }
    ASSERT_NE(scan, 0u);
    // An end-of-image marker halfway through the entropy-coded data. libjpeg-turbo only warns
    // about this and returns a picture whose lower half is grey.
    const std::size_t mid = (scan + jpeg.size()) / 2;
    jpeg[mid] = 0xFF;
    jpeg[mid + 1] = 0xD9;
    const Decoded<Image> decoded = decode_jpeg(jpeg);
    EXPECT_FALSE(decoded);
    EXPECT_THAT(decoded.error, StartsWith("jpeg: "));
}

}  // namespace
}  // namespace platform::media
