// The drawings as textures: read once, rasterised once per size, and a file that
// cannot be drawn is logged once and answers nothing, so its shape is drawn flat.
#include "frontend/svg_art.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frontend/offscreen_canvas.h"
#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

namespace fs = std::filesystem;

// A 2:1 blue drawing and a red square.
constexpr const char* kWide =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
    "<rect width=\"40\" height=\"20\" fill=\"#0000ff\"/></svg>";
constexpr const char* kRedSquare =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
    "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>";

// GoogleTest makes a new fixture for each test, so each one starts with an empty folder and its
// own canvas.
class ArtFolder : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // in one process reuse the same name, which works because the destructor removes the folder
    // before the next fixture is made.
    ArtFolder() : dir(fs::temp_directory_path() / ("busgame-art-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~ArtFolder() override { fs::remove_all(dir); }
    void write(const std::string& file, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // can be read straight after.
        std::ofstream(dir / file, std::ios::binary) << text;
    }
    // A null texture gives 0 by 0 instead of being queried.
    static SDL_Point size_of(SDL_Texture* t) {
        SDL_Point p{0, 0};
        if (t) SDL_QueryTexture(t, nullptr, nullptr, &p.x, &p.y);
        return p;
    }

    fs::path dir;
    frontend::OffscreenCanvas canvas;
};

TEST_F(ArtFolder, EachSizeIsRasterisedOnceAndFitsInsideItKeepingProportions) {
    write("wide.svg", kWide);
    write("notes.txt", "not a drawing");
    frontend::SvgArt art(canvas.sdl(), dir.string());
    EXPECT_TRUE(art.has("wide"));
    EXPECT_FALSE(art.has("notes"));

    SDL_Texture* a = art.get("wide", 100, 100);
    ASSERT_NE(a, nullptr);
    // The 40 by 20 drawing is scaled by the smaller of 100/40 and 100/20, which is 2.5, giving 100
    // by 50.
    EXPECT_EQ(size_of(a).x, 100);
    EXPECT_EQ(size_of(a).y, 50);
    // The same pointer and an unchanged count together show that the second request was answered
    // from the cache; the new size below raises the count to 2.
    EXPECT_EQ(art.get("wide", 100, 100), a);
    EXPECT_EQ(art.rasterised(), 1);
    EXPECT_NE(art.get("wide", 60, 30), nullptr);
    EXPECT_EQ(art.rasterised(), 2);
    // A size past any window is capped rather than allocated.
    EXPECT_LE(size_of(art.get("wide", 1 << 20, 1 << 20)).x, 2048);
}

TEST_F(ArtFolder, WhatCannotBeDrawnAnswersNothingAndIsLoggedOnce) {
    // Two kinds of bad file: markup that breaks off inside a path, and bytes that are no markup at
    // all.
    write("broken.svg", "<svg><path d=\"M 0 0 L");
    write("garbage.svg", std::string(64, '\x01'));
    frontend::SvgArt art(canvas.sdl(), dir.string());
    for (const char* name : {"broken", "garbage"}) {
        SCOPED_TRACE(name);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(art.get(name, 32, 32), nullptr);
        // Asking at a second size shows that the failure is remembered for the drawing, not for
        // each size; otherwise this call would log again.
        EXPECT_EQ(art.get(name, 64, 64), nullptr);
        const std::string log = ::testing::internal::GetCapturedStderr();
        const std::string line = std::string("cannot draw ") + name + ".svg";
        ASSERT_NE(log.find(line), std::string::npos) << log;
        // The first and last match are at the same place only if the line occurs once. The
        // assertion before it rules out the case where both are npos.
        EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once: " << log;
    }
    EXPECT_EQ(art.get("absent", 32, 32), nullptr);
    EXPECT_EQ(art.get("broken", 0, 0), nullptr);
    // A folder that does not exist is accepted at construction and simply holds no drawings.
    frontend::SvgArt none(canvas.sdl(), (dir / "no-such-folder").string());
    EXPECT_FALSE(none.has("broken"));
}

// A shape given the bus's art is drawn with its drawing, whatever it is called; when the
// drawing cannot be drawn, or the shape has no art, it is its flat box in its own colour.
TEST_F(ArtFolder, AShapeWithArtShowsItsDrawingOrElseItsFlatShape) {
    struct Case {
        const char* name;
        bool bus_art;
        bool broken;
        SDL_Color want;
    };
    const Case cases[] = {
        {"Bus_0", true, false, kRed},
        {"Coach", true, false, kRed},
        {"Bus_0", true, true, kBlue},
        {"Bus_0", false, false, kBlue},  // a bus's name makes no bus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bus_art ? " with the bus's art" : " without art") +
                     (c.broken ? ", broken drawing" : ""));
        write("bus_0.svg", c.broken ? "<svg>" : kRedSquare);
        frontend::OffscreenCanvas art_canvas(dir.string());
        platform::Services services;
        testkit::OwnedEngine e(services);
        e.register_scene(0, "S", [&](engine::Scene& s) {
            main_camera(s, 0, 0, 10, false);
            engine::GameObject& vehicles = s.create("Vehicles");
            engine::GameObject& bus = vehicles.create_child(c.name);
            bus.set_tag("Player");
            auto& shape = bus.add_component<engine::WorldShape>(engine::WorldShape::Kind::Box, 4,
                                                                4, kEngineBlue, 6);
            if (c.bus_art) {
                shape.art = engine::WorldShape::Art::Bus;
                shape.art_number = 0;
            }
        });
        e.start(0);
        ::testing::internal::CaptureStderr();
        art_canvas.renderer().draw(e);
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(same_rgb(art_canvas.pixel(640, 360), c.want));
    }
}

}  // namespace
}  // namespace fronttest
