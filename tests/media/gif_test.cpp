/*
 * Encodes small GIFs in memory, decodes them and compares pixels, delays and error texts with
 * values worked out by hand. Frames are lists of colour map indices, which make_gif turns into
 * bytes and decode_ok decodes again. An output frame is expected to be the whole canvas after
 * painting, not just the rectangle stored in the file, so the checks look both inside and outside
 * that rectangle. Later tests alter the encoded bytes to get files such as one cut short or one
 * with no colour map.
 */
#include "platform/media/gif.h"

#include <gif_lib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/media/fixtures.h"

namespace platform::media {
namespace {

using media_test::GifFrame;
using media_test::make_gif;
using media_test::pixel;
using media_test::Rgb;
using media_test::solid_frame;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Px = std::vector<uint8_t>;
const Px kRed = {255, 0, 0, 255};
const Px kGreen = {0, 255, 0, 255};
const Px kBlue = {0, 0, 255, 255};
const Px kClear = {0, 0, 0, 0};
// Four entries are already a power of two, so no padding is added and the table takes 4 * 3 = 12
// bytes, a size RefusesBadStructureWithReason counts on. The index constants below are positions
// in this list and must follow its order.
const std::vector<Rgb> kPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
constexpr uint8_t kRedIndex = 0, kGreenIndex = 1, kBlueIndex = 2;

// A failed decode is recorded but does not stop the test, and the caller gets an empty Gif.
// Callers therefore need an ASSERT on frames.size() before they index a frame.
Gif decode_ok(const std::vector<uint8_t>& bytes) {
    Decoded<Gif> decoded = decode_gif(bytes);
    EXPECT_TRUE(decoded) << decoded.error;
    return decoded ? std::move(*decoded.value) : Gif{};
}

TEST(GifDecode, PartialSecondFrameWithLocalMapKeepsTheRest) {
    GifFrame first = solid_frame(0, 0, 4, 3, kRedIndex);
    first.indices[1] = kGreenIndex;  // (1, 0)
    GifFrame second = solid_frame(1, 1, 2, 2, 0);
    second.local_map = {{10, 20, 30}, {40, 50, 60}};
    // Gives 0, 1 in the top row and 1, 0 in the bottom row, so a mirrored or flipped square fails.
    // Index 0 is red in the global map but (10, 20, 30) in the local one, which shows the map
    // used.
    second.indices = {0, 1, 1, 0};

    const Gif gif = decode_ok(make_gif(4, 3, kPalette, {first, second}));
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.width, 4);
    EXPECT_EQ(gif.height, 3);
    for (const Image& frame : gif.frames) {
        EXPECT_EQ(frame.width, 4);
        EXPECT_EQ(frame.height, 3);
    }

    EXPECT_EQ(pixel(gif.frames[0], 0, 0), kRed);
    EXPECT_EQ(pixel(gif.frames[0], 1, 0), kGreen);
    EXPECT_EQ(pixel(gif.frames[0], 2, 2), kRed);

    const Image& f = gif.frames[1];
    EXPECT_EQ(pixel(f, 1, 0), kGreen);  // Outside the second frame: unchanged.
    EXPECT_EQ(pixel(f, 0, 1), kRed);
    EXPECT_EQ(pixel(f, 3, 2), kRed);
    EXPECT_EQ(pixel(f, 1, 1), (Px{10, 20, 30, 255}));
    EXPECT_EQ(pixel(f, 2, 1), (Px{40, 50, 60, 255}));
    EXPECT_EQ(pixel(f, 1, 2), (Px{40, 50, 60, 255}));
    EXPECT_EQ(pixel(f, 2, 2), (Px{10, 20, 30, 255}));
}

TEST(GifDecode, TransparentIndexShowsWhatIsBelow) {
    GifFrame first = solid_frame(0, 0, 2, 1, kRedIndex);
    first.transparent = kBlueIndex;  // Unused here, so the first frame is fully painted.
    GifFrame second = solid_frame(0, 0, 2, 1, kGreenIndex);
    second.indices[0] = kBlueIndex;
    second.transparent = kBlueIndex;

    const Gif gif = decode_ok(make_gif(2, 1, kPalette, {first, second}));
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(pixel(gif.frames[1], 0, 0), kRed);
    EXPECT_EQ(pixel(gif.frames[1], 1, 0), kGreen);
}

TEST(GifDecode, CanvasStartsTransparent) {
    const Gif gif = decode_ok(make_gif(3, 1, kPalette, {solid_frame(1, 0, 1, 1, kBlueIndex)}));
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(pixel(gif.frames[0], 0, 0), kClear);
    EXPECT_EQ(pixel(gif.frames[0], 1, 0), kBlue);
}

struct DisposalCase {
    const char* name;
    int disposal;
    Px under_disposed_frame;  // What (1, 1) shows once the blue frame has been disposed of.
};

class GifDisposal : public ::testing::TestWithParam<DisposalCase> {};

// Red full canvas, then a blue 2x2 square at (1, 1) with the disposal under test, then one green
// pixel elsewhere so the third frame reveals how the square was disposed of.
TEST_P(GifDisposal, AppliesBeforeTheNextFrame) {
    const DisposalCase& c = GetParam();
    GifFrame square = solid_frame(1, 1, 2, 2, kBlueIndex);
    // Disposal acts after a frame has been shown and before the next is painted, so frame 1 still
    // shows blue and only frame 2 tells the modes apart. Clearing to the background gives
    // transparent pixels, while restoring brings back the red that lay under the square.
    square.disposal = c.disposal;
    const Gif gif = decode_ok(make_gif(
        4, 4, kPalette,
        {solid_frame(0, 0, 4, 4, kRedIndex), square, solid_frame(3, 3, 1, 1, kGreenIndex)}));
    ASSERT_EQ(gif.frames.size(), 3u);

    EXPECT_EQ(pixel(gif.frames[1], 1, 1), kBlue) << "disposal must wait until the next frame";
    const Image& after = gif.frames[2];
    EXPECT_EQ(pixel(after, 1, 1), c.under_disposed_frame);
    EXPECT_EQ(pixel(after, 2, 2), c.under_disposed_frame);
    EXPECT_EQ(pixel(after, 0, 0), kRed) << "only the disposed frame's rectangle changes";
    EXPECT_EQ(pixel(after, 3, 1), kRed);
    EXPECT_EQ(pixel(after, 3, 3), kGreen);
}

INSTANTIATE_TEST_SUITE_P(All, GifDisposal,
                         ::testing::Values(DisposalCase{"NoneGiven", DISPOSAL_UNSPECIFIED, kBlue},
                                           DisposalCase{"Keep", DISPOSE_DO_NOT, kBlue},
                                           DisposalCase{"Background", DISPOSE_BACKGROUND, kClear},
                                           DisposalCase{"Previous", DISPOSE_PREVIOUS, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing was painted before the first frame, so the state to go back to is the transparent
// canvas.
TEST(GifDisposalOrder, PreviousOnFirstFrameRestoresEmptyCanvas) {
    GifFrame first = solid_frame(0, 0, 2, 1, kRedIndex);
    first.disposal = DISPOSE_PREVIOUS;
    const Gif gif =
        decode_ok(make_gif(2, 1, kPalette, {first, solid_frame(1, 0, 1, 1, kGreenIndex)}));
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(pixel(gif.frames[1], 0, 0), kClear);
    EXPECT_EQ(pixel(gif.frames[1], 1, 0), kGreen);
}

TEST(GifDisposalOrder, PreviousRestoresAcrossConsecutiveFrames) {
    // Two "restore to previous" frames in a row both return to the red base, not to each other.
    GifFrame a = solid_frame(0, 0, 1, 1, kGreenIndex);
    a.disposal = DISPOSE_PREVIOUS;
    GifFrame b = solid_frame(1, 0, 1, 1, kBlueIndex);
    b.disposal = DISPOSE_PREVIOUS;
    // Paints nothing, since its one pixel is its transparent index. It is needed because the
    // disposal of b only becomes visible in a following frame.
    GifFrame invisible = solid_frame(0, 0, 1, 1, kRedIndex);
    invisible.transparent = kRedIndex;
    const Gif gif =
        decode_ok(make_gif(2, 1, kPalette, {solid_frame(0, 0, 2, 1, kRedIndex), a, b, invisible}));
    ASSERT_EQ(gif.frames.size(), 4u);
    EXPECT_EQ(pixel(gif.frames[2], 0, 0), kRed);
    EXPECT_EQ(pixel(gif.frames[2], 1, 0), kBlue);
    EXPECT_EQ(pixel(gif.frames[3], 0, 0), kRed);
    EXPECT_EQ(pixel(gif.frames[3], 1, 0), kRed);
}

TEST(GifDecode, DelaysInSecondsWithShortDelaysRaised) {
    std::vector<GifFrame> frames;
    for (int hundredths : {0, 1, 2, 10, 250, 65535}) {
        GifFrame f = solid_frame(0, 0, 1, 1, kRedIndex);
        f.delay = hundredths;
        frames.push_back(f);
    }
    GifFrame no_control = solid_frame(0, 0, 1, 1, kRedIndex);
    no_control.control = false;
    frames.push_back(no_control);

    const Gif gif = decode_ok(make_gif(1, 1, kPalette, frames));
    // Hundredths become seconds, so 250 gives 2.5, but 0 and 1 give the default and 2 is kept as
    // it is. The floats are compared exactly. The frame without a control block follows the one
    // with the longest delay, so its default also shows that delays do not carry over.
    EXPECT_THAT(gif.delays, ElementsAre(kGifDefaultDelay, kGifDefaultDelay, 0.02f, 0.1f, 2.5f,
                                        655.35f, kGifDefaultDelay));
    EXPECT_EQ(gif.frames.size(), gif.delays.size());
}

TEST(GifDecode, FramesBeyondTheLogicalScreenAreCut) {
    // The overhang's first row runs past the right edge; unclipped, it would spill into the
    // start of the next canvas row (and past the end of the canvas on the last row).
    const Gif gif =
        decode_ok(make_gif(3, 2, kPalette,
                           {solid_frame(0, 0, 3, 2, kRedIndex), solid_frame(2, 0, 5, 5, kBlueIndex),
                            solid_frame(40, 40, 2, 2, kGreenIndex)}));
    ASSERT_EQ(gif.frames.size(), 3u);
    const Image& overhang = gif.frames[1];
    ASSERT_EQ(overhang.rgba.size(), 3u * 2 * 4);
    EXPECT_EQ(pixel(overhang, 2, 0), kBlue);
    EXPECT_EQ(pixel(overhang, 2, 1), kBlue);
    EXPECT_EQ(pixel(overhang, 0, 1), kRed);
    EXPECT_EQ(pixel(overhang, 1, 1), kRed);
    EXPECT_EQ(gif.frames[2].rgba, overhang.rgba) << "a frame fully outside paints nothing";
}

TEST(GifDecode, InterlacedRowsLandInPlace) {
    const int height = 11;  // Touches all four passes, with a short last group.
    std::vector<Rgb> map;
    GifFrame f = solid_frame(0, 0, 1, height, 0);
    f.interlace = true;
    for (int y = 0; y < height; ++y) {
        // A colour of its own lets a misplaced row name itself: red 80 at y = 2 would mean that
        // row 4 landed there. The last value, 10 * 20 = 200, still fits in a byte.
        map.push_back({static_cast<uint8_t>(y * 20), 0, 0});
        f.indices[static_cast<std::size_t>(y)] = static_cast<uint8_t>(y);
    }
    const Gif gif = decode_ok(make_gif(1, height, map, {f}));
    ASSERT_EQ(gif.frames.size(), 1u);
    for (int y = 0; y < height; ++y) {
        EXPECT_EQ(pixel(gif.frames[0], 0, y)[0], y * 20) << "row " << y;
    }
}

TEST(GifDecode, MissingTrailerIsTolerated) {
    std::vector<uint8_t> bytes = make_gif(
        2, 1, kPalette, {solid_frame(0, 0, 2, 1, kRedIndex), solid_frame(1, 0, 1, 1, kBlueIndex)});
    ASSERT_EQ(bytes.back(), ';');
    bytes.pop_back();
    const Gif gif = decode_ok(bytes);
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(pixel(gif.frames[1], 1, 0), kBlue);
}

TEST(GifDecodeFirstFrame, StopsAfterTheFirstFrame) {
    std::vector<uint8_t> bytes = make_gif(
        2, 1, kPalette, {solid_frame(0, 0, 2, 1, kGreenIndex), solid_frame(0, 0, 2, 1, kRedIndex)});
    bytes.resize(bytes.size() - 4);  // Cuts into the second frame's pixel data.
    // Shows that the cut really breaks the file. Without this, the success below could not prove
    // that decoding stopped before the second frame.
    ASSERT_FALSE(decode_gif(bytes));

    const Decoded<Image> first = decode_gif_first_frame(bytes);
    ASSERT_TRUE(first) << first.error;
    EXPECT_EQ(pixel(*first.value, 0, 0), kGreen);
    EXPECT_EQ(pixel(*first.value, 1, 0), kGreen);
}

// giflib's encoder insists on a colour map, so the global one is cut out afterwards.
std::vector<uint8_t> without_global_map(std::vector<uint8_t> gif) {
    // The top bit of byte 10 says that a global map follows, and the low three bits give its size
    // as 2^(n + 1) entries of three bytes. For kPalette n is 1, so 3 << 2 = 12 bytes are removed
    // right after the 13-byte header. The input must have a global map, as the top bit is not
    // tested here.
    const uint8_t flags = gif[10];
    const std::size_t table = 3u << ((flags & 0x07) + 1);
    gif[10] = static_cast<uint8_t>(flags & 0x7F);
    gif.erase(gif.begin() + 13, gif.begin() + 13 + static_cast<std::ptrdiff_t>(table));
    return gif;
}

// Sets the logical screen size in a GIF header.
std::vector<uint8_t> with_screen(std::vector<uint8_t> gif, int width, int height) {
    // Both sides are 16-bit fields with the low byte first: 20000 is 0x4E20, stored as 0x20, 0x4E.
    gif[6] = static_cast<uint8_t>(width & 0xFF);
    gif[7] = static_cast<uint8_t>(width >> 8);
    gif[8] = static_cast<uint8_t>(height & 0xFF);
    gif[9] = static_cast<uint8_t>(height >> 8);
    return gif;
}

TEST(GifDecode, RefusesBadStructureWithReason) {
    const auto one_frame = make_gif(1, 1, kPalette, {solid_frame(0, 0, 1, 1, kRedIndex)});
    // Keeps the 13-byte header and the 12-byte map of kPalette; the trailer added next closes the
    // file without a picture in it. A palette of another size would need another offset.
    std::vector<uint8_t> no_frames(one_frame.begin(), one_frame.begin() + 13 + 12);
    no_frames.push_back(';');
    std::vector<GifFrame> too_many(kMaxGifFrames + 1, solid_frame(0, 0, 1, 1, kRedIndex));
    for (auto& f : too_many) f.control = false;
    // 17 single-pixel frames on a 4096 x 4096 screen: each output frame is a full canvas.
    std::vector<GifFrame> big_canvas(17, solid_frame(0, 0, 1, 1, kRedIndex));

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The 20000-wide frame sits on a 1 x 1 screen, so a frame's stored size has to be checked even
    // where clipping would leave a single pixel of it.
    const Case cases[] = {
        {"no colour map", without_global_map(one_frame), "no colour map"},
        {"no frames", no_frames, "no frames"},
        {"screen over side limit", with_screen(one_frame, 20000, 20000), "too large"},
        {"screen of zero width", with_screen(one_frame, 0, 5), "invalid size"},
        {"too many frames", make_gif(1, 1, kPalette, too_many), "frames"},
        {"too many pixels over all frames", make_gif(4096, 4096, kPalette, big_canvas),
         "animation too large"},
        {"frame over side limit", make_gif(1, 1, kPalette, {solid_frame(0, 0, 20000, 1, 0)}),
         "frame 0: picture too large"},
    };
    for (const Case& c : cases) {
        const Decoded<Gif> decoded = decode_gif(c.bytes);
        EXPECT_FALSE(decoded) << c.name;
        EXPECT_THAT(decoded.error, StartsWith("gif: ")) << c.name;
        // The reason makes sure that each file is refused for its own defect and not for some
        // other one.
        EXPECT_THAT(decoded.error, HasSubstr(c.reason)) << c.name;
    }
}

}  // namespace
}  // namespace platform::media
