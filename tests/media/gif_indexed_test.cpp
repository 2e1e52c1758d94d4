// The GIF decoder that keeps palette indices must show exactly what the RGBA decoder shows, frame
// by frame, once its frames are written as PNG and read back: over the shipped promotion GIFs
// and over animations made to stress the composition (transparency, disposal, local colour
// maps, more than 256 colours on screen, a palette that fills up).
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/media/gif.h"
#include "platform/media/png.h"
#include "tests/media/fixtures.h"

namespace platform::media::gif_indexed_test {
namespace {

using media_test::GifFrame;
using media_test::make_gif;
using media_test::Rgb;
using media_test::solid_frame;

const std::vector<Rgb> kPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// A local map of `n` colours no other call with a different `seed` gives.
std::vector<Rgb> distinct_map(int n, int seed) {
    std::vector<Rgb> map;
    for (int i = 0; i < n; ++i)
        map.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(seed), static_cast<uint8_t>(7)});
    return map;
}

// A frame of `w` x `h` at (x, y) whose pixels count through the indices from `first`.
GifFrame counting_frame(int x, int y, int w, int h, int first, int modulo) {
    GifFrame f = solid_frame(x, y, w, h, 0);
    for (std::size_t i = 0; i < f.indices.size(); ++i)
        f.indices[i] = static_cast<uint8_t>((first + static_cast<int>(i)) % modulo);
    return f;
}

std::vector<uint8_t> transparency_and_disposal() {
    GifFrame base = counting_frame(0, 0, 6, 5, 0, 4);
    GifFrame holes = counting_frame(1, 1, 4, 3, 1, 4);
    holes.transparent = 2;  // shows the base through every fourth pixel
    holes.disposal = DISPOSE_BACKGROUND;
    GifFrame kept = solid_frame(2, 0, 3, 2, 1);
    kept.disposal = DISPOSE_PREVIOUS;
    GifFrame over = counting_frame(0, 2, 6, 3, 3, 4);
    over.transparent = 0;
    return make_gif(6, 5, kPalette, {base, holes, kept, over, solid_frame(5, 4, 1, 1, 3)});
}

std::vector<uint8_t> local_maps_interlaced_and_clipped() {
    GifFrame a = counting_frame(0, 0, 9, 9, 0, 16);
    a.local_map = distinct_map(16, 1);
    a.interlace = true;
    GifFrame b = counting_frame(5, 6, 8, 8, 3, 8);  // hangs past the screen's edge
    b.local_map = distinct_map(8, 2);
    GifFrame c = counting_frame(2, 2, 3, 3, 0, 8);
    c.indices[4] = 7;  // past the 6-colour map: paints nothing
    c.local_map = distinct_map(6, 3);
    return make_gif(9, 9, kPalette, {a, b, c});
}

// 256 colours over the screen, then 256 others over its right half: 384 on screen, until one
// frame covers all in four colours.
std::vector<uint8_t> over_256_colours() {
    GifFrame left = counting_frame(0, 0, 32, 32, 0, 256);
    left.local_map = distinct_map(256, 1);
    GifFrame right = counting_frame(16, 0, 16, 32, 0, 256);
    right.local_map = distinct_map(256, 2);
    GifFrame corner = counting_frame(0, 0, 4, 4, 9, 256);
    corner.local_map = distinct_map(256, 3);
    // Local maps here too: giflib's encoder loses a local map followed by a frame without one.
    GifFrame small = solid_frame(0, 0, 32, 32, 1);
    small.local_map = kPalette;
    GifFrame after = solid_frame(3, 3, 2, 2, 2);
    after.local_map = kPalette;
    return make_gif(32, 32, kPalette, {left, right, corner, small, after});
}

// One pixel changes colour 300 times: the palette passes 256 entries, and only the entries on
// screen may be kept.
std::vector<uint8_t> palette_fills_up() {
    std::vector<GifFrame> frames = {counting_frame(0, 0, 3, 1, 0, 4)};
    for (int i = 0; i < 300; ++i) {
        GifFrame f = solid_frame(1, 0, 1, 1, 0);
        f.local_map = {{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 99}, {0, 0, 0}};
        frames.push_back(f);
    }
    return make_gif(3, 1, kPalette, frames);
}

std::vector<uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<Case> cases() {
    std::vector<Case> out = {
        {"transparency and disposal", transparency_and_disposal()},
        {"local maps, interlaced, clipped", local_maps_interlaced_and_clipped()},
        {"over 256 colours on screen", over_256_colours()},
        {"a palette that fills up", palette_fills_up()},
    };
    const auto promo = std::filesystem::path(BUSGAME_SOURCE_ASSETS) / "server/promo/gif";
    for (const auto& entry : std::filesystem::directory_iterator(promo))
        out.push_back({entry.path().filename().string(), read_bytes(entry.path())});
    return out;
}

TEST(GifIndexed, FramesReadBackFromPngAsTheRgbaDecoderShowsThem) {
    const std::vector<Case> all = cases();
    ASSERT_GE(all.size(), 14u) << "the shipped promotion GIFs are missing";
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        const Decoded<Gif> rgba = decode_gif(c.bytes);
        const Decoded<IndexedGif> indexed = decode_gif_indexed(c.bytes);
        ASSERT_TRUE(rgba) << rgba.error;
        ASSERT_TRUE(indexed) << indexed.error;
        EXPECT_EQ(indexed.value->width, rgba.value->width);
        EXPECT_EQ(indexed.value->height, rgba.value->height);
        EXPECT_EQ(indexed.value->delays, rgba.value->delays);
        ASSERT_EQ(indexed.value->frames.size(), rgba.value->frames.size());
        for (std::size_t i = 0; i < rgba.value->frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            std::string error;
            const std::vector<uint8_t> png = encode_png(indexed.value->frames[i], &error);
            ASSERT_FALSE(png.empty()) << error;
            const Decoded<Image> back = decode_png(png);
            ASSERT_TRUE(back) << back.error;
            ASSERT_EQ(back.value->rgba, rgba.value->frames[i].rgba);
        }
    }
}

TEST(GifIndexed, KeepsTheIndicesOfFramesThatCoverTheScreenAndTurnsToRgbaOnlyPast256Colours) {
    const Decoded<IndexedGif> many = decode_gif_indexed(over_256_colours());
    ASSERT_TRUE(many) << many.error;
    const std::vector<IndexedFrame>& f = many.value->frames;
    ASSERT_EQ(f.size(), 5u);
    EXPECT_FALSE(f[0].palette.empty()) << "256 colours and the clear screen fit a palette";
    EXPECT_TRUE(f[1].palette.empty()) << "512 colours on screen";
    EXPECT_FALSE(f[1].rgba.empty());
    EXPECT_TRUE(f[2].palette.empty());
    ASSERT_FALSE(f[3].palette.empty()) << "a frame over the whole screen starts afresh";
    EXPECT_TRUE(f[3].rgba.empty());
    EXPECT_FALSE(f[4].palette.empty());

    // A frame over the whole screen in the global map: its own indices and map, unchanged.
    const Decoded<IndexedGif> full =
        decode_gif_indexed(make_gif(6, 5, kPalette, {counting_frame(0, 0, 6, 5, 0, 4)}));
    ASSERT_TRUE(full) << full.error;
    EXPECT_EQ(full.value->frames[0].indices, counting_frame(0, 0, 6, 5, 0, 4).indices);
    EXPECT_EQ(full.value->frames[0].palette.size(), kPalette.size());
}

TEST(GifIndexed, RefusesWhatTheRgbaDecoderRefusesWithTheSameError) {
    std::vector<uint8_t> cut = transparency_and_disposal();
    cut.resize(cut.size() - 12);
    std::vector<uint8_t> half = local_maps_interlaced_and_clipped();
    half.resize(half.size() / 2);
    const std::vector<std::vector<uint8_t>> bad = {{}, {'G', 'I', 'F'}, cut, half};
    for (const auto& bytes : bad) {
        const Decoded<Gif> rgba = decode_gif(bytes);
        const Decoded<IndexedGif> indexed = decode_gif_indexed(bytes);
        ASSERT_FALSE(rgba);
        EXPECT_FALSE(indexed);
        EXPECT_EQ(indexed.error, rgba.error);
    }
}

TEST(IndexedPng, RefusesUnusableInput) {
    const std::vector<uint8_t> four = {0, 1, 1, 0};
    const std::vector<uint32_t> two = {0xff0000ffu, 0x00000000u};
    struct Bad {
        const char* name;
        int width, height;
        std::vector<uint8_t> indices;
        std::vector<uint32_t> palette;
    };
    const Bad bad[] = {
        {"no palette", 2, 2, four, {}},
        {"palette of 257", 2, 2, four, std::vector<uint32_t>(257, 0)},
        {"index past the palette", 2, 2, {0, 1, 2, 0}, two},
        {"too few indices", 2, 3, four, two},
        {"no size", 0, 2, {}, two},
    };
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_TRUE(encode_indexed_png(b.width, b.height, b.indices, b.palette, &error).empty())
            << b.name;
        EXPECT_TRUE(error.starts_with("png: ")) << b.name << ": " << error;
    }
    std::string error;
    const Decoded<Image> ok = decode_png(encode_indexed_png(2, 2, four, two, &error));
    ASSERT_TRUE(ok) << error << ok.error;
    EXPECT_EQ(ok.value->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255,
                                                    0, 0, 255}));
}

}  // namespace
}  // namespace platform::media::gif_indexed_test
