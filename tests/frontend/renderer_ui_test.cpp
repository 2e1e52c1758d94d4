// The UI as drawn: rectangles composed from their ancestors, what is hidden or
// disabled, pressed looks, fills, sprites and text.
#include <cmath>

#include "frontend/renderer.h"
#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;

// Draws small hand-built scenes and reads single pixels back, usually a few units either side of
// an edge, so that both the place and the size of what was drawn are pinned down. A test builds
// its scene first, keeps pointers to the components it wants to change, and calls draw() again
// after each change, since the canvas shows the last draw only. Text has no exact pixels to
// expect, so ink_in() measures the extent of everything that differs from the backdrop.
TEST_F(RenderTest, ElementsSitInsideTheirNearestRectangleAncestor) {
    build([](engine::Scene& s) {
        GameObject& panel = element(s, "Panel", 100, 100, 400, 300);
        // A plain object between them has no rectangle: the child goes by the panel's.
        GameObject& plain = panel.create_child("Group");
        // The panel starts at (100, 100), so the face covers x 150 to 250 and y 140 to 200. The
        // two red probes are just inside opposite corners, and the four backdrop probes are about
        // 3 units outside each edge.
        element(plain, "Face", 50, 40, 100, 60).add_component<Image>(kEngineRed);
    });
    draw();
    EXPECT_TRUE(same_rgb(at(151, 141), kRed));
    EXPECT_TRUE(same_rgb(at(248, 198), kRed));
    EXPECT_TRUE(same_rgb(at(147, 170), frontend::kBackdropColor));
    EXPECT_TRUE(same_rgb(at(253, 170), frontend::kBackdropColor));
    EXPECT_TRUE(same_rgb(at(200, 137), frontend::kBackdropColor));
    EXPECT_TRUE(same_rgb(at(200, 203), frontend::kBackdropColor));
}

TEST_F(RenderTest, LaterElementsAreDrawnOverEarlierOnes) {
    build([](engine::Scene& s) {
        element(s, "Under", 100, 100, 200, 200).add_component<Image>(kEngineRed);
        GameObject& over = element(s, "Over", 150, 150, 200, 200);
        over.add_component<Image>(kEngineBlue);
        // A child's position counts from its parent's corner, so this one covers 150 to 170 both
        // ways. At (155, 155) all three elements overlap and the child must win, which puts
        // children above their parent.
        element(over, "Child", 0, 0, 20, 20).add_component<Image>(kEngineGreen);
    });
    draw();
    EXPECT_TRUE(same_rgb(at(120, 120), kRed));
    EXPECT_TRUE(same_rgb(at(200, 200), kBlue));
    EXPECT_TRUE(same_rgb(at(155, 155), kGreen));
}

TEST_F(RenderTest, KeptAliveObjectsSurviveALoadAndAreDrawnLast) {
    engine.register_scene(0, "A", [](engine::Scene& s) {
        element(s, "Hud", 10, 10, 100, 100).add_component<Image>(kEngineBlue);
    });
    engine.register_scene(1, "B", [](engine::Scene& s) {
        element(s, "Background", 0, 0, 1280, 720).add_component<Image>(kEngineRed);
    });
    engine.start(0);
    // The object has to be marked before the load, or it would go with scene A. A frame then runs
    // before the picture is taken.
    engine.keep_alive(*engine.find("Hud"));
    engine.load_scene("B");
    engine.frame(1.0 / 60);
    draw();
    // The background fills the whole canvas, so blue here means the older Hud was drawn after the
    // newly loaded scene.
    EXPECT_TRUE(same_rgb(at(50, 50), kBlue));
    EXPECT_TRUE(same_rgb(at(500, 500), kRed));
}

TEST_F(RenderTest, HiddenObjectsAndDisabledImagesAreNotDrawn) {
    Image* disabled = nullptr;
    build([&](engine::Scene& s) {
        element(s, "Hidden", 100, 100, 100, 100).add_component<Image>(kEngineRed);
        GameObject& hidden_parent = element(s, "HiddenParent", 300, 100, 200, 200);
        element(hidden_parent, "Child", 0, 0, 100, 100).add_component<Image>(kEngineRed);
        disabled = &element(s, "Off", 600, 100, 100, 100).add_component<Image>(kEngineRed);
    });
    engine.find("Hidden")->set_active(false);
    // Only the parent is switched off; its child is still active itself, so the renderer has to
    // heed the state of ancestors too.
    engine.find("HiddenParent")->set_active(false);
    disabled->set_enabled(false);
    draw();
    // The x values are the middles of the three images: Hidden spans 100 to 200, Child 300 to 400
    // and Off 600 to 700.
    for (float x : {150.0f, 350.0f, 650.0f})
        EXPECT_TRUE(same_rgb(at(x, 150), frontend::kBackdropColor)) << "at x " << x;
}

TEST_F(RenderTest, ButtonFaceShowsWhetherItCanBePressed) {
    const Color face{0.95f, 0.62f, 0.12f, 1};
    const SDL_Color face_sdl = frontend::to_sdl(face);
    struct Case {
        const char* name;
        bool interactable;
        bool enabled;
        bool greyed;
    };
    // Either switch alone is enough to grey the button: interactable on the button, or the
    // component's own enabled flag.
    const Case cases[] = {
        {"pressable", true, true, false},
        {"not interactable", false, true, true},
        {"button component disabled", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an engine of its own but shares the fixture's canvas, so at() reads
        // whatever was drawn last. The services are declared before the engine so that they are
        // destroyed after it.
        platform::Services services;
        testkit::OwnedEngine e(services);
        e.register_scene(0, "S", [&](engine::Scene& s) {
            GameObject& b = element(s, "Play", 100, 100, 200, 80);
            b.add_component<Image>(face);
            auto& button = b.add_component<engine::Button>();
            button.interactable = c.interactable;
            button.set_enabled(c.enabled);
            element(b, "Caption", 10, 10, 40, 40).add_component<Image>(kEngineRed);
        });
        e.start(0);
        canvas.renderer().draw(e);
        // The button covers x 100 to 300 and y 100 to 180, and the caption x 110 to 150 and y 110
        // to 150. The first probe is therefore bare face and the second is caption.
        SDL_Color px = at(250, 140), caption = at(130, 130);
        if (c.greyed) {
            EXPECT_FALSE(same_rgb(px, face_sdl, 20));
            // The face's red and blue start far apart, 0.95 against 0.12, so near equality here
            // can't come from merely darkening the colour.
            EXPECT_LE(std::abs(px.r - px.b), 2) << "a greyed face has no hue";
            // The caption is a separate pure red child image, so this shows that greying reaches
            // the button's children.
            EXPECT_LE(std::abs(caption.r - caption.g), 2) << "nor has what is on it";
        } else {
            EXPECT_TRUE(same_rgb(px, face_sdl));
            EXPECT_TRUE(same_rgb(caption, kRed));
        }
    }
}

TEST_F(RenderTest, PressedButtonIsDarkerForItsFramesThenItsFace) {
    engine::Button* button = nullptr;
    build([&](engine::Scene& s) {
        GameObject& b = element(s, "Play", 100, 100, 200, 80);
        b.add_component<Image>(Color{0.2f, 0.8f, 0.4f, 1});
        button = &b.add_component<engine::Button>();
    });
    const SDL_Color face = frontend::to_sdl(Color{0.2f, 0.8f, 0.4f, 1});
    button->pressed_frames = 2;
    // Each draw() counts as a game frame and takes one off pressed_frames: 2 becomes 1, then 0.
    // Both of these pictures still show the pressed look, because the count was above zero when
    // each was begun.
    for (int frame = 0; frame < 2; ++frame) {
        draw();
        SDL_Color px = at(200, 140);
        // The face's green is about 204 of 255, so a pressed face must come out below about 174,
        // well beyond any rounding.
        EXPECT_LT(px.g, face.g - 30) << "frame " << frame;
    }
    EXPECT_EQ(button->pressed_frames, 0);
    draw();
    EXPECT_TRUE(same_rgb(at(200, 140), face));
}

TEST_F(RenderTest, APictureLeavesThePressedCountdownAlone) {
    engine::Button* button = nullptr;
    build([&](engine::Scene& s) {
        GameObject& b = element(s, "Play", 100, 100, 200, 80);
        b.add_component<Image>(kEngineGreen);
        button = &b.add_component<engine::Button>();
    });
    button->pressed_frames = 3;
    // With game_frame false the picture is only looked at, so taking one between frames must not
    // shorten the time a button looks pressed.
    canvas.renderer().draw(engine, /*game_frame=*/false);
    EXPECT_EQ(button->pressed_frames, 3);
}

// The parking ring: a band around the centre of the rect, swept clockwise from
// the top through fill x 360 degrees.
TEST_F(RenderTest, RadialFillDrawsTheRingUpToItsFillAmount) {
    Image* ring = nullptr;
    build([&](engine::Scene& s) {
        ring = &element(s, "Ring", 440, 160, 400, 400).add_component<Image>(kEngineGreen);
        ring->fill = Image::Fill::Radial;
    });
    // The rectangle spans x 440 to 840 and y 160 to 560, which puts its centre at (640, 360). The
    // band runs from radius 150 to 200, and 175 is its middle, as far as possible from both edges.
    const float cx = 640, cy = 360, band = 175;  // outer radius 200, band a quarter of it
    auto on_ring = [&](float degrees) {
        // Angles are clockwise from the top. Canvas y grows downwards, so the cosine is
        // subtracted: 0 degrees gives (640, 185) and 90 degrees gives (815, 360).
        float a = degrees * engine::kPi / 180;
        return at(cx + std::sin(a) * band, cy - std::cos(a) * band);
    };
    // The end of the sweep is probed 6 degrees to each side. A fill of 0.25 ends at 90 degrees, so
    // 84 must be green and 96 backdrop. Even the largest fill here, 0.8, ends at 288 degrees, so
    // 357 stays empty throughout.
    for (float fill : {0.1f, 0.25f, 0.5f, 0.8f}) {
        SCOPED_TRACE(fill);
        ring->set_fill_amount(fill);
        draw();
        EXPECT_TRUE(same_rgb(on_ring(3), kGreen));
        EXPECT_TRUE(same_rgb(on_ring(fill * 360 - 6), kGreen));
        EXPECT_TRUE(same_rgb(on_ring(fill * 360 + 6), frontend::kBackdropColor));
        EXPECT_TRUE(same_rgb(on_ring(357), frontend::kBackdropColor));
        EXPECT_TRUE(same_rgb(at(cx, cy), frontend::kBackdropColor)) << "a ring, not a disc";
    }
    // The two ends are checked apart from the loop: 1 must close the ring right up to the top, and
    // 0 must leave no sliver at its start.
    ring->set_fill_amount(1);
    draw();
    EXPECT_TRUE(same_rgb(on_ring(357), kGreen));
    ring->set_fill_amount(0);
    draw();
    EXPECT_TRUE(same_rgb(on_ring(3), frontend::kBackdropColor));
}

TEST_F(RenderTest, HorizontalFillDrawsTheLeftPart) {
    build([&](engine::Scene& s) {
        Image& bar = element(s, "Bar", 100, 100, 400, 40).add_component<Image>(kEngineRed);
        bar.fill = Image::Fill::Horizontal;
        bar.set_fill_amount(0.3f);
    });
    draw();
    EXPECT_TRUE(same_rgb(at(105, 120), kRed));
    // A fill of 0.3 of 400 units is 120, so the bar ends at x 220; the probes at 215 and 225 sit
    // on either side of it.
    EXPECT_TRUE(same_rgb(at(215, 120), kRed));
    EXPECT_TRUE(same_rgb(at(225, 120), frontend::kBackdropColor));
}

TEST_F(RenderTest, SliderFillsByItsValueBetweenMinAndMax) {
    engine::Slider* slider = nullptr;
    build([&](engine::Scene& s) {
        // The arguments are min 10, max 30 and value 15, so the filled part is (15 - 10) / (30 -
        // 10) = 0.25 of 400 units and ends at x 200. Leaving out the minimum would give 15 / 30
        // and fill up to x 300, which the probe at 215 would catch.
        slider = &element(s, "Volume", 100, 100, 400, 40).add_component<engine::Slider>(10, 30, 15);
    });
    draw();
    // The slider's colours are sampled from the picture instead of being named here, so the test
    // holds for any two colours that differ clearly.
    SDL_Color filled = at(150, 120), empty = at(400, 120);
    EXPECT_FALSE(same_rgb(filled, empty, 20));
    EXPECT_TRUE(same_rgb(at(190, 120), filled)) << "a quarter of the way is filled";
    EXPECT_TRUE(same_rgb(at(215, 120), empty));
    // The value now equals the maximum, so the spot that was empty before must take the filled
    // colour.
    slider->set_value(30);
    draw();
    EXPECT_TRUE(same_rgb(at(400, 120), filled));
}

TEST_F(RenderTest, SpriteIsDrawnAndRedrawnWhenItsPixelsChange) {
    auto texture = std::make_shared<engine::Texture>(2, 2);
    // Fills all four pixels of the 2 by 2 texture with one opaque colour, 16 bytes in RGBA order.
    // The sprite keeps the same texture object throughout, so only its contents change between
    // draws.
    auto paint = [&](Uint8 r, Uint8 g, Uint8 b) {
        std::vector<std::uint8_t> px;
        for (int i = 0; i < 4; ++i) px.insert(px.end(), {r, g, b, 255});
        texture->set_pixels(2, 2, std::move(px));
    };
    paint(0, 0, 255);
    build([&](engine::Scene& s) {
        element(s, "Icon", 100, 100, 64, 64).add_component<Image>().sprite =
            engine::Sprite::create(texture);
    });
    draw();
    draw();
    EXPECT_TRUE(same_rgb(at(132, 132), kBlue));
    EXPECT_EQ(canvas.renderer().painter().textures().uploads(), 1) << "uploaded once, drawn twice";
    paint(255, 0, 0);
    draw();
    EXPECT_TRUE(same_rgb(at(132, 132), kRed));
    // New pixels cost exactly one more upload, and they must cost one: a renderer that kept its
    // cached copy would still show blue.
    EXPECT_EQ(canvas.renderer().painter().textures().uploads(), 2);
}

// The pixels of a canvas area that differ from the backdrop, and their extent.
struct Ink {
    int count = 0;
    // The minimums start beyond any canvas coordinate and the maximums below zero, so the first
    // ink pixel sets all four. With no ink they keep these values, which makes count the thing to
    // check first.
    int min_x = 1 << 20, max_x = -1, min_y = 1 << 20, max_y = -1;
};
// The area is half open: x1 and y1 themselves are not read. Pixels within 8 of the backdrop on
// every channel don't count, so the faintest edges of smoothed glyphs are left out.
Ink ink_in(const frontend::OffscreenCanvas& canvas, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!same_rgb(canvas.pixel(x, y), frontend::kBackdropColor, 8)) {
                ++ink.count;
                ink.min_x = std::min(ink.min_x, x);
                ink.max_x = std::max(ink.max_x, x);
                ink.min_y = std::min(ink.min_y, y);
                ink.max_y = std::max(ink.max_y, y);
            }
    return ink;
}

TEST_F(RenderTest, TextIsDrawnInsideItsRectangleAlignedAsAsked) {
    engine::Text* label = nullptr;
    build([&](engine::Scene& s) {
        label = &element(s, "Title", 100, 100, 600, 60).add_component<engine::Text>("Bus 42", 32);
    });
    struct Case {
        engine::Text::Align align;
        int min_x_from, min_x_to;  // where the leftmost ink may start
    };
    // The label spans x 100 to 700. Left-aligned ink must start within 12 units of the left edge,
    // centred ink somewhere in the 100 units before the middle at 400, and right-aligned ink in
    // the last 150 units. The ranges don't overlap, so one alignment can't pass for another.
    const Case cases[] = {
        {engine::Text::Align::Left, 100, 112},
        {engine::Text::Align::Center, 300, 400},
        {engine::Text::Align::Right, 550, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        label->align = c.align;
        draw();
        Ink inside = ink_in(canvas, 100, 100, 700, 160);
        EXPECT_GT(inside.count, 200);
        EXPECT_GE(inside.min_x, c.min_x_from);
        EXPECT_LE(inside.min_x, c.min_x_to);
        EXPECT_LE(inside.max_x, 700);
        EXPECT_EQ(ink_in(canvas, 0, 0, 1280, 95).count, 0) << "nothing above the label";
    }
}

TEST_F(RenderTest, LongTextWrapsToTheWidthOfItsRectangle) {
    build([&](engine::Scene& s) {
        element(s, "Body", 100, 100, 200, 300)
            .add_component<engine::Text>("Park the bus in the bay until the ring fills", 24)
            .align = engine::Text::Align::Left;
    });
    draw();
    // The whole canvas is scanned, not just the label's rectangle, so words running past x 300
    // would show up in max_x.
    Ink all = ink_in(canvas, 0, 0, 1280, 720);
    EXPECT_GT(all.count, 300);
    EXPECT_GE(all.min_x, 100);
    EXPECT_LE(all.max_x, 300);
    // A single line at size 24 can't be more than 60 units tall, so this height needs several
    // lines.
    EXPECT_GT(all.max_y - all.min_y, 60) << "three lines or so, not one";
}

}  // namespace
}  // namespace fronttest
