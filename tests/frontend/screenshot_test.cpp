// Pictures of the current frame, as the run driver's `screenshot FILE` takes them.
#include "frontend/screenshot.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/media/png.h"
#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

namespace fs = std::filesystem;

// Takes pictures of an engine's current frame into PNG files and decodes them again to check their
// pixels. The screenshot calls do their own drawing, so no test here calls draw(); they return an
// empty string on success and the reason on failure. pixel_of() reads the decoded picture as rows
// of four bytes a pixel, so x and y must lie inside it.
SDL_Color pixel_of(const platform::media::Image& img, int x, int y) {
    const std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

class ScreenshotTest : public RenderTest {
  protected:
    // The process id in the name keeps test processes running side by side out of each other's
    // folder, which the destructor removes with everything in it.
    ScreenshotTest()
        : dir(fs::temp_directory_path() / ("busgame-shot-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~ScreenshotTest() override { fs::remove_all(dir); }

    /// The picture in `file`, decoded.
    platform::media::Image read_png(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string s = bytes.str();
        auto decoded = platform::media::decode_png(
            std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
        // A failed decode is recorded as a test failure and an empty picture is returned, since
        // ASSERT macros can't be used in a function that returns a value.
        EXPECT_TRUE(decoded.value) << decoded.error;
        return decoded.value ? *decoded.value : platform::media::Image{};
    }

    fs::path dir;
};

TEST_F(ScreenshotTest, WritesTheFrameAsAPng) {
    build([](engine::Scene& s) {
        element(s, "Panel", 100, 50, 200, 100).add_component<engine::Image>(kEngineRed);
    });
    auto hook = frontend::screenshot_hook(engine);
    ASSERT_EQ(hook((dir / "a.png").string()), "");
    // The colour changes between two calls of the same hook, so a blue second picture proves that
    // each call draws the scene afresh.
    engine.find("Panel")->get_component<engine::Image>()->color = kEngineBlue;
    ASSERT_EQ(hook((dir / "b.png").string()), "") << "the hook takes more than one picture";

    platform::media::Image a = read_png(dir / "a.png"), b = read_png(dir / "b.png");
    ASSERT_EQ(a.width, 1280);
    ASSERT_EQ(a.height, 720);
    EXPECT_TRUE(same_rgb(pixel_of(a, 150, 100), kRed));
    EXPECT_EQ(pixel_of(a, 150, 100).a, 255);
    EXPECT_TRUE(same_rgb(pixel_of(a, 600, 600), frontend::kBackdropColor));
    EXPECT_TRUE(same_rgb(pixel_of(b, 150, 100), kBlue));
}

TEST_F(ScreenshotTest, AMissionIsShownWithItsDrivingControls) {
    build([](engine::Scene& s) {
        // The canvas has the driving tag but no image of its own, so anything seen at the pedal's
        // place comes from the controls.
        element(s, "Drive_Canvas", 0, 420, 1280, 300).set_tag(engine::kDrivingCanvasTag);
    });
    ASSERT_EQ(frontend::screenshot(engine, (dir / "drive.png").string()), "");
    // The gas pedal of the touch buttons, the scheme a run starts with.
    EXPECT_FALSE(
        same_rgb(pixel_of(read_png(dir / "drive.png"), 1180, 600), frontend::kBackdropColor, 8));
    // The same pixel is read with the tagged canvas hidden, which must take the controls away.
    engine.find("Drive_Canvas")->set_active(false);
    ASSERT_EQ(frontend::screenshot(engine, (dir / "menu.png").string()), "");
    EXPECT_TRUE(
        same_rgb(pixel_of(read_png(dir / "menu.png"), 1180, 600), frontend::kBackdropColor));
}

TEST_F(ScreenshotTest, SaysWhyWhenTheFileCannotBeWritten) {
    build([](engine::Scene&) {});
    // Only dir itself exists, so the missing folders in between make the write fail.
    std::string why = frontend::screenshot(engine, (dir / "no" / "such" / "folder.png").string());
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
}

}  // namespace
}  // namespace fronttest
