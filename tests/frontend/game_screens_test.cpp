// The game's own screens as the window draws them: each shows what it must
// where the scene puts it.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/offscreen_canvas.h"
#include "frontend/ui_tree.h"
#include "game/mission/game_obj.h"
#include "platform/engine/ui.h"
#include "tests/frontend/render_fixture.h"
#include "tests/support/test_run.h"

namespace {

using fronttest::same_rgb;
using testkit::TestRun;

// Turns channels from 0 to 1 into bytes by rounding, so 0.62 becomes 158 and 0.12 becomes 31.
// Alpha is always full, whatever the colour says.
SDL_Color rgb(engine::Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), 255};
}

// A path that does not exist counts as not shown, just like a hidden object, so it can be asked in
// any scene.
bool shown(TestRun& run, const std::string& path) {
    engine::GameObject* o = run.find(path);
    return o && o->active_in_hierarchy();
}

// Each test starts from a fresh run of the whole game, brought to a main menu with no panel over
// it. The constructor uses EXPECT because GoogleTest's ASSERT macros return from the function,
// which a constructor does not allow.
class GameScreens : public ::testing::Test {
  protected:
    GameScreens() {
        // Stored before the start, so the game finds the value when it first reads its settings.
        run.store().set_int("ConsentAd", 1);
        run.ship_streaming_files();
        run.start();
        EXPECT_TRUE(run.until_scene("Main_Menu", 40));
        run.frames(3);
        if (shown(run, "Main_Menu/PrivacyPanel")) {
            EXPECT_EQ(run.press("Main_Menu/PrivacyPanel/Close"), "");
        }
        // The greeting the configuration offers (welcome, rate-us, then the daily reward) covers
        // the menu.
        if (shown(run, "Main_Menu/WelcomePanel")) {
            EXPECT_EQ(run.press("Main_Menu/WelcomePanel/Collect"), "");
        }
        if (shown(run, "Main_Menu/RatePanel")) {
            EXPECT_EQ(run.press("Main_Menu/RatePanel/RateLater"), "");
        }
        if (shown(run, "Main_Menu/DailyRewardPanel")) {
            EXPECT_EQ(run.press("Main_Menu/DailyRewardPanel/Close"), "");
        }
        run.frames(2);
    }
    void draw() { canvas.renderer().draw(run.engine(), false); }
    SDL_Color at(int x, int y) const { return canvas.pixel(x, y); }
    // Walks the player's way in: menu, vehicle selection, level grid, first level. The vehicle
    // panel and the grid are both reached under the scene name Level_Selection, which is why the
    // script waits for it twice.
    void go_to_mission() {
        ASSERT_EQ(
            run.script(
                "press Main_Menu/MenuPanel/Play\nuntil-scene Level_Selection 5\nframes 2\n"
                "press Level_Selection/Penal_playerSelection/Play\nuntil-scene Level_Selection 5\n"
                "frames 2\npress Level_Selection/penal_levelselection/Levels/Level_0/Open/Button\n"
                "until-scene Gameplay 12\nframes 2\n"),
            "");
    }

    // No network fills: an interstitial would cover the screens drawn here and
    // eat the steps' time limits.
    TestRun run{{.ad_profile = "no-fill"}};
    frontend::OffscreenCanvas canvas;
};

TEST_F(GameScreens, MainMenuShowsItsPlayButtonOverTheBackground) {
    draw();
    EXPECT_TRUE(same_rgb(at(460, 250), rgb({0.95f, 0.62f, 0.12f, 1}), 6))
        << "the Play button's face";
    EXPECT_TRUE(same_rgb(at(20, 700), rgb({0.16f, 0.42f, 0.62f, 1}), 6)) << "the background";
}

TEST_F(GameScreens, LevelGridShowsLevelZeroOpenAndTheOthersLocked) {
    ASSERT_EQ(run.script("press Main_Menu/MenuPanel/Play\nuntil-scene Level_Selection 5\nframes 2\n"
                         "press Level_Selection/Penal_playerSelection/Play\nuntil-scene "
                         "Level_Selection 5\nframes 2\n"),
              "");
    // Both probes are ten pixels inside a button's corner: the second button starts at 380 + 176 =
    // 556, so it is read at 566.
    draw();
    // Level buttons sit in a grid from (380, 110), 176 apart; their faces' top left corners.
    EXPECT_TRUE(same_rgb(at(390, 120), rgb({0.95f, 0.62f, 0.12f, 1}), 6)) << "level 1 is open";
    EXPECT_TRUE(same_rgb(at(566, 120), rgb({0.3f, 0.3f, 0.35f, 1}), 6)) << "level 2 is locked";
}

TEST_F(GameScreens, VehicleSelectionShowsTheBusOnItsStandWithPlayOrBuy) {
    ASSERT_EQ(
        run.script("press Main_Menu/MenuPanel/Play\nuntil-scene Level_Selection 5\nframes 2\n"),
        "");
    draw();
    SDL_Color bus = at(640, 360);
    // The bus is judged by how far its channels lie apart and not by an exact colour, so shading
    // does not matter: yellow has red and green well above blue.
    EXPECT_TRUE(bus.r > bus.b + 80 && bus.g > bus.b + 60) << "bus 0, yellow, on the stand";
    EXPECT_TRUE(same_rgb(at(1010, 610), rgb({0.95f, 0.62f, 0.12f, 1}), 6))
        << "Play for an owned bus";
    ASSERT_EQ(run.script("press Level_Selection/Penal_playerSelection/Next\nframes 2\n"), "");
    draw();
    bus = at(640, 360);
    EXPECT_TRUE(bus.b > bus.r + 60) << "bus 1, blue, on the stand";
    SDL_Color buy = at(1010, 610);
    EXPECT_TRUE(buy.g > buy.r + 80 && buy.g > buy.b + 80) << "Buy, green, for a locked bus";
}

TEST_F(GameScreens, MissionRingArcFollowsItsFillAmount) {
    go_to_mission();
    auto* ring = GameObj::G_INS->Parking_Img;
    ring->set_enabled(true);
    // No frame runs between setting the amount and drawing, so the game has no chance to write its
    // own value over it.
    ring->set_fill_amount(0.4f);
    draw();
    // The ring is drawn clockwise from the top, centred at (640, 172) with an outer radius of 60.
    auto on_ring = [&](float turn) {
        // The turn is a fraction of a full circle. Canvas y grows downwards, hence the minus
        // before the cosine: 0 gives (640, 120) at the top and 0.25 gives (692, 172) on the right.
        // The radius of 52 keeps the probe inside the outer edge of 60.
        float a = turn * 2 * 3.14159265f;
        return at(640 + static_cast<int>(std::lround(52 * std::sin(a))),
                  172 - static_cast<int>(std::lround(52 * std::cos(a))));
    };
    SDL_Color green = rgb({0.3f, 0.95f, 0.4f, 1});
    EXPECT_TRUE(same_rgb(on_ring(0.1f), green, 10)) << "inside the filled arc";
    EXPECT_TRUE(same_rgb(on_ring(0.35f), green, 10)) << "inside the filled arc";
    EXPECT_FALSE(same_rgb(on_ring(0.6f), green, 40)) << "past the filled arc";
    // This probe also settles the direction: an arc of 0.4 drawn anticlockwise would cover the
    // turns from 0.6 to 1 and light it.
    EXPECT_FALSE(same_rgb(on_ring(0.9f), green, 40)) << "past the filled arc";
}

TEST_F(GameScreens, OnlyTheMissionsDrivingCanvasBringsTheDrivingControls) {
    EXPECT_FALSE(frontend::collect_ui(run.engine()).driving_visible) << "on the main menu";
    go_to_mission();
    EXPECT_TRUE(frontend::collect_ui(run.engine()).driving_visible) << "while driving";
    GameObj::G_INS->Drive_Canvas->set_active(false);
    // Read straight after the canvas is hidden, with no frame between, so the answer must come
    // from the scene as it stands.
    EXPECT_FALSE(frontend::collect_ui(run.engine()).driving_visible) << "canvas hidden";
}

TEST_F(GameScreens, SuccessPanelIsDrawnOverTheTown) {
    go_to_mission();
    run.autopilot().set_enabled(true);
    // The autopilot gets 7200 frames at most, two minutes at sixty a second, and the loop stops as
    // soon as the panel is up. The assertion after it tells success from running out of frames.
    for (int i = 0; i < 120 * 60 && !shown(run, "Canvas/Sucess_PanelSucess_Panel"); ++i)
        run.frames(1);
    ASSERT_TRUE(shown(run, "Canvas/Sucess_PanelSucess_Panel"));
    draw();
    EXPECT_TRUE(same_rgb(at(360, 300), rgb({0.10f, 0.35f, 0.20f, 1}), 8)) << "the success panel";
}

}  // namespace
