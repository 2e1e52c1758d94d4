// What the shipped scenes show a player: the traffic at a mission's start, the map marker on
// each leg, and the vehicle panel's price.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/mission/game_obj.h"
#include "tests/scenario/player_steps.h"
#include "tests/support/test_run.h"

using testkit::TestRun;
using namespace scenario;

// Nothing drives the bus here: two seconds pass and any collision event logged in them fails the
// test. ADD_FAILURE doesn't stop the loop, so one run names each touching pair with its time.
TEST(SceneContent, NoCarsTouchWhenAMissionStarts) {
    TestRun run;
    run.start(6);
    run.seconds(2);
    for (auto& e : run.events("collision"))
        ADD_FAILURE() << e["object"].get<std::string>() << " hit " << e["other"].get<std::string>()
                      << " at " << e["t"] << " s";
}

TEST(SceneContent, TheMapMarkerNamesTheStopStillAheadOnEveryLeg) {
    TestRun run;
    run.autopilot().set_enabled(true);
    run.start(6);
    const std::string marker = "Canvas/Map_Marker/";
    // What the marker shows, sampled every frame of each leg and for a second of the win.
    std::set<std::string> to_pick, to_drop, won;
    // Joins the marker lines now visible, each closed by "|", so a hidden line leaves no trace.
    // With both up it reads "Next: pick-up stop|Then: drop-off stop|", and with neither it is the
    // empty string.
    auto reading = [&] {
        std::string out;
        for (const char* line : {"ToPickUp", "ToDropOff"})
            if (shown(run, marker + line)) out += text_of(run, marker + line) + "|";
        return out;
    };
    run.frames(1);
    ASSERT_NE(GameObj::G_INS, nullptr);
    const GameObj& g = *GameObj::G_INS;
    int won_frames = 0;
    // The sets keep distinct readings only, so one frame with a wrong or late text adds a second
    // element and fails the comparison below. The loop stops after 60 frames of the win, or after
    // 12000 frames if no win comes.
    for (int i = 0; i < 200 * 60 && won_frames < 60; ++i) {
        run.frames(1);
        // The success panel is tested first, so a frame of the win counts as won whatever the
        // colliders say. Frames with none of the three active are not sampled.
        if (g.Sucess_PanelSucess_Panel->active_self()) {
            won.insert(reading());
            ++won_frames;
        } else if (g.Pick_Collider[0]->active_self()) {
            to_pick.insert(reading());
        } else if (g.Drop_Collider[0]->active_self()) {
            to_drop.insert(reading());
        }
    }
    ASSERT_GT(won_frames, 0) << "the autopilot did not win level 0";
    EXPECT_EQ(to_pick, (std::set<std::string>{"Next: pick-up stop|Then: drop-off stop|"}));
    EXPECT_EQ(to_drop, (std::set<std::string>{"Next: drop-off stop|"}));
    EXPECT_EQ(won, (std::set<std::string>{""})) << "no stop is left on the success panel";
}

TEST(SceneContent, OnlyABusStillForSaleShowsAPrice) {
    TestRun run;
    // Exactly the $1000 that the next bus costs, so the purchase at the end can go through.
    run.store().set_int("TotalEarning", 1000);
    to_vehicle_panel(run);
    const std::string panel = "Level_Selection/Penal_playerSelection/";
    const std::string price = panel + "Lock/Price";
    EXPECT_FALSE(shown(run, price)) << "bus 0 is owned from the start";

    ASSERT_EQ(run.script("press " + panel + "Next\nframes 1\n"), "");
    EXPECT_TRUE(shown(run, price));
    EXPECT_EQ(text_of(run, price), "$1000");
    ASSERT_EQ(run.script("press " + panel + "Previous\nframes 1\n"), "");
    EXPECT_FALSE(shown(run, price)) << "stepping back to bus 0 shows no \"$0\"";

    ASSERT_EQ(run.script("press " + panel + "Next\nframes 1\npress " + panel + "Buy\nframes 1\n"),
              "");
    ASSERT_EQ(run.store().get_int("Vehicle2"), 1);
    EXPECT_FALSE(shown(run, price)) << "a bought bus is no longer for sale";
    EXPECT_TRUE(shown(run, panel + "Play"));
}
