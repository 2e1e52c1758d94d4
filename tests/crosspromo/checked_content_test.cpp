// What the process remembers of content it has decoded: the same bytes give back the same
// answer, a damaged GIF stays refused, a frame the cache wrote is known to decode, and the
// remembered frames stay within their bound however many GIFs pass.
#include "ads/crosspromo/checked_content.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/crosspromo/cross_promo_picture.h"
#include "platform/media/gif.h"
#include "platform/media/png.h"

namespace {

// A 4-frame GIF of 8 x 8 pixels, each frame one colour of the palette.
std::string small_gif() {
    std::string g = "GIF89a";
    // The lengths are passed because these bytes contain zeros; a string built from the pointer
    // alone would stop at the first one and the file would be short.
    g += std::string("\x08\x00\x08\x00\x91\x00\x00", 7);         // screen, 4-colour table
    g += std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12);
    for (int f = 0; f < 4; ++f) {
        g += std::string("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);  // 0.1 s
        g += std::string("\x2c\x00\x00\x00\x00\x08\x00\x08\x00\x00", 10);
        // LZW, minimum code size 2: clear, then 64 pixels of colour f, end.
        const char pixel = static_cast<char>(f);
        std::string codes;
        unsigned long bits = 0;
        int count = 0;
        // Packs codes into bytes from the lowest bit up, as GIF wants them. For frame 0 the first
        // three calls put 4, 0 and 4 at bits 0, 3 and 6, which makes 260 in 9 bits: byte 0x04 goes
        // out, and a 1 stays behind as the single bit left over.
        auto put = [&](unsigned code, int width) {
            bits |= static_cast<unsigned long>(code) << count;
            count += width;
            while (count >= 8) {
                codes += static_cast<char>(bits & 0xff);
                bits >>= 8;
                count -= 8;
            }
        };
        // With a minimum code size of 2, code 4 is the clear and code 5 the end, and codes start 3
        // bits wide.
        put(4, 3);
        for (int i = 0; i < 64; ++i) {
            put(static_cast<unsigned>(pixel), 3);
            put(4, 3);  // a clear after each pixel keeps the code width at 3
        }
        put(5, 3);
        // One frame is 1 + 64 * 2 + 1 = 130 codes, or 390 bits: 48 whole bytes and 6 bits that
        // would be lost without this last byte.
        if (count) codes += static_cast<char>(bits & 0xff);
        g += '\x02';
        // Image data travels in blocks of at most 255 bytes, each behind its length byte; the 49
        // bytes of a frame fit in one. The zero byte after the loop is the empty block that ends
        // the image.
        for (size_t at = 0; at < codes.size(); at += 255) {
            const std::string block = codes.substr(at, 255);
            g += static_cast<char>(block.size());
            g += block;
        }
        g += '\x00';
    }
    g += ';';
    return g;
}

// The switch belongs to the whole process, not to an object, so it is turned on for each test here
// and off again afterwards, leaving it off for other tests in the same program.
class CheckedContentTest : public ::testing::Test {
  protected:
    CheckedContentTest() { CheckedContent::set_enabled(true); }
    ~CheckedContentTest() override { CheckedContent::set_enabled(false); }
};

TEST_F(CheckedContentTest, TheSameGifGivesTheSameFramesAndItsFramesAreKnownToDecode) {
    const std::string gif = small_gif();
    std::string error;
    const auto first = CrossPromoPicture::gif_frames(gif, &error);
    ASSERT_NE(first, nullptr) << error;
    ASSERT_EQ(first->png.size(), 4u);
    EXPECT_EQ(first->width, 8);
    const auto again = CrossPromoPicture::gif_frames(gif, &error);
    // Compares the pointers, not the pictures: the second call must hand back the very same set of
    // frames.
    EXPECT_EQ(again, first) << "decoded once, shared after";
    // What was remembered is what decoding gives.
    auto decoded = platform::media::decode_gif(
        std::span(reinterpret_cast<const uint8_t*>(gif.data()), gif.size()));
    ASSERT_TRUE(decoded);
    for (size_t i = 0; i < 4; ++i) {
        const auto shown = platform::media::decode_png(std::span(
            reinterpret_cast<const uint8_t*>(first->png[i].data()), first->png[i].size()));
        ASSERT_TRUE(shown) << shown.error;
        EXPECT_EQ(shown.value->rgba, decoded.value->frames[i].rgba) << "frame " << i;
        // An empty string is a verdict, meaning the picture decodes with no error. A digest nobody
        // has judged gives no value at all, which is what the test with the memory switched off
        // expects.
        EXPECT_EQ(CheckedContent::picture(CheckedContent::digest(first->png[i])), "")
            << "the frame the cache writes is known to decode";
    }
}

TEST_F(CheckedContentTest, ADamagedGifStaysRefusedWithItsReasonAndAPictureItsVerdict) {
    std::string gif = small_gif();
    // Half the file keeps a valid header but loses later frames and the end mark, so the refusal
    // must come from decoding and not from the first bytes.
    gif.resize(gif.size() / 2);
    std::string first, second;
    EXPECT_EQ(CrossPromoPicture::gif_frames(gif, &first), nullptr);
    EXPECT_EQ(CrossPromoPicture::gif_frames(gif, &second), nullptr);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(second, first);

    // Begins with the PNG signature, so a look at the first bytes alone would take it for a
    // picture.
    const std::string junk = "\x89PNG\r\n\x1a\n not a picture";
    std::string why1, why2;
    EXPECT_EQ(CrossPromoPicture::decode(junk, &why1), nullptr);
    EXPECT_EQ(CrossPromoPicture::decode(junk, &why2), nullptr);
    EXPECT_FALSE(why1.empty());
    EXPECT_EQ(why2, why1);
}

TEST_F(CheckedContentTest, OffNothingIsKept) {
    CheckedContent::set_enabled(false);
    std::string error;
    const std::string gif = small_gif();
    const auto first = CrossPromoPicture::gif_frames(gif, &error);
    ASSERT_NE(first, nullptr) << error;
    // The first result is still held here, so a second decode cannot land at the same address and
    // pass for the remembered one.
    EXPECT_NE(CrossPromoPicture::gif_frames(gif, &error), first) << "decoded again";
    EXPECT_FALSE(CheckedContent::picture(CheckedContent::digest(first->png[0])));
}

TEST_F(CheckedContentTest, TheRememberedFramesStayWithinTheirBound) {
    CheckedContent::GifFrames frames;
    frames.png.assign(4, std::string(1 << 20, 'x'));  // 4 MiB a GIF
    // All ten entries share one set of frames, so the test itself holds about 4 MiB, while the
    // bound is expected to charge each entry its full 4 MiB, 40 MiB in all.
    auto shared = std::make_shared<const CheckedContent::GifFrames>(frames);
    std::vector<CheckedContent::Digest> digests;
    for (int i = 0; i < 10; ++i) {
        digests.push_back(CheckedContent::digest("gif " + std::to_string(i)));
        CheckedContent::note_gif(digests.back(), {shared, ""});
    }
    int kept = 0;
    for (const auto& d : digests) kept += CheckedContent::gif(d).has_value();
    // Entries are kept or dropped whole, hence the integer division: room for part of a GIF keeps
    // nothing more.
    EXPECT_EQ(kept, static_cast<int>(CheckedContent::kMaxBytes / (4u << 20)));
    EXPECT_TRUE(CheckedContent::gif(digests.back())) << "the newest stays";
    EXPECT_FALSE(CheckedContent::gif(digests.front())) << "the oldest goes first";
}

}  // namespace
