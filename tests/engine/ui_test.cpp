/*
 * Tests small engine classes on their own, without a running engine or shared state. Sliders and
 * images clamp what they are given, key changes show up at the next begin_frame(), and textures go
 * through PNG bytes and back. A texture takes its size when it is loaded but makes its pixels on
 * the first read, which is why damage in the pixel data does not fail the load.
 */
#include "tests/engine/engine_fixture.h"

#include "platform/engine/audio.h"
#include "platform/engine/input.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui.h"

TEST(UiElements, ValuesAreClampedToTheirRanges) {
    engine::Image ring;
    struct Case {
        float in, out;
    };
    for (Case c : {Case{-0.5f, 0}, Case{0.25f, 0.25f}, Case{1.002f, 1}, Case{7, 1}}) {
        ring.set_fill_amount(c.in);
        EXPECT_FLOAT_EQ(ring.fill_amount(), c.out) << c.in;
    }
    // Minimum 0, maximum 3, starting value 3. Taking off 0.5 stays in range, while -10 ends at the
    // minimum.
    engine::Slider meter(0, 3, 3);
    meter.set_value(meter.value() - 0.5f);
    EXPECT_FLOAT_EQ(meter.value(), 2.5f);
    meter.set_value(-10);
    EXPECT_FLOAT_EQ(meter.value(), 0);
}

TEST(Input, KeyDownIsTrueOnlyInTheFrameTheKeyWentDown) {
    engine::Input in;
    in.set_key(engine::Key::Escape, true);
    in.begin_frame();
    EXPECT_TRUE(in.get_key_down(engine::Key::Escape));
    // No new press since the last frame: the key is still held but no longer counts as going down.
    in.begin_frame();
    EXPECT_FALSE(in.get_key_down(engine::Key::Escape));
    EXPECT_TRUE(in.get_key(engine::Key::Escape));
    in.set_key(engine::Key::Escape, false);
    in.tap_key(engine::Key::Escape);  // released, then pressed and released between two frames
    in.begin_frame();
    EXPECT_TRUE(in.get_key_down(engine::Key::Escape));
    in.tap_key(engine::Key::Escape);  // two taps in a row are two presses
    in.begin_frame();
    EXPECT_TRUE(in.get_key_down(engine::Key::Escape));
    in.begin_frame();
    EXPECT_FALSE(in.get_key(engine::Key::Escape)) << "a tap is not held afterwards";
    EXPECT_EQ(engine::key_from_name("escape"), engine::Key::Escape);
    // An unknown name gives an empty result, not a default key.
    EXPECT_FALSE(engine::key_from_name("hyper"));
}

TEST(Audio, PlayRestartsTheSource) {
    engine::AudioSource click("click");
    click.play();
    click.play();
    EXPECT_TRUE(click.is_playing());
    EXPECT_EQ(click.play_count(), 2);
}

TEST(Textures, LoadReplacesSizeAndContentAndBadBytesLeaveItAlone) {
    engine::Texture source(3, 2);
    // Four bytes per pixel, so 3 * 2 * 4 = 24.
    source.set_pixels(3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 77));
    std::string png = source.encode_png();
    engine::Texture t(1, 1);
    ASSERT_TRUE(t.load_image(png));
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(t.rgba(), source.rgba());
    std::string error;
    EXPECT_FALSE(t.load_image("not a picture", &error));
    EXPECT_FALSE(error.empty());
    // The failed load above kept the size from the good one.
    EXPECT_EQ(t.width(), 3);
    auto sprite = engine::Sprite::create(std::make_shared<engine::Texture>(t));
    EXPECT_FLOAT_EQ(sprite->width, 3);
    EXPECT_FLOAT_EQ(sprite->pivot_x, 0.5f);
}

TEST(Textures, PixelsAreMadeOnFirstReadAndADamagedBodyShowsTransparent) {
    engine::Texture blank(2, 1);
    // A new texture is opaque white.
    EXPECT_EQ(blank.rgba(), std::vector<std::uint8_t>(2 * 1 * 4, 255));

    engine::Texture source(4, 3);
    source.set_pixels(4, 3, std::vector<std::uint8_t>(4 * 3 * 4, 77));
    const std::string png = source.encode_png();

    // Cut inside the pixel data: the header still gives the size.
    engine::Texture damaged(1, 1);
    const std::uint64_t before = damaged.version();
    // The closing IEND chunk of a PNG takes 12 bytes, so dropping 20 also cuts 8 bytes from the
    // chunk before it. The load still succeeds, and the loss shows only when rgba() is read.
    ASSERT_TRUE(damaged.load_image(png.substr(0, png.size() - 20)));
    EXPECT_NE(damaged.version(), before);
    EXPECT_EQ(damaged.width(), 4);
    EXPECT_EQ(damaged.height(), 3);
    EXPECT_EQ(damaged.rgba().size(), 4u * 3 * 4);
    EXPECT_EQ(damaged.rgba(), std::vector<std::uint8_t>(4 * 3 * 4, 0));

    // A copy taken before the first read decodes on its own.
    engine::Texture loaded(1, 1);
    ASSERT_TRUE(loaded.load_image(png));
    // Must come before any rgba() call on loaded, or the copy would not be tested with its pixels
    // still undecoded.
    engine::Texture copy = loaded;
    EXPECT_EQ(loaded.rgba(), source.rgba());
    EXPECT_EQ(copy.rgba(), source.rgba());
    EXPECT_EQ(copy.encode_png(), png);
}
