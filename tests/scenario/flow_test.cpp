// Whole flows through the real scenes, driven like a player: by button paths,
// keys and the autopilot, checked on the event log and the settings store.
#include <gtest/gtest.h>

#include "game/mission/game_obj.h"
#include "game/mission/time_count_down.h"
#include "game/shell/vehicle_selection.h"
#include "platform/engine/ui.h"
#include "tests/scenario/player_steps.h"
#include "tests/support/test_run.h"

using testkit::TestRun;
using namespace scenario;

// Vehicle keys in the store count from one while buses, cards and Selected_Cars count from zero,
// so Vehicle1 stands for Bus_0 here, and the later test that buys Bus_5 finds it under Vehicle6.
TEST(Flow, FreshInstallOpensOnlyLevelZeroOwnsVehicleZeroAndHasNoCoins) {
    TestRun run;
    to_vehicle_panel(run);
    EXPECT_EQ(text_of(run, "Level_Selection/Penal_playerSelection/Coins"), "$ 0");
    EXPECT_TRUE(shown(run, "Level_Selection/Penal_playerSelection/Play"));
    EXPECT_FALSE(shown(run, "Level_Selection/Penal_playerSelection/Lock"));
    // UnlockedLevel holds how many levels are open, not the index of the last one: 1 opens Level_0
    // alone, as the loop below confirms.
    EXPECT_EQ(run.store().get_int("UnlockedLevel"), 1);
    EXPECT_EQ(run.store().get_int("Vehicle1"), 1);
    // active_self reads the Open object's own flag, so the answer does not depend on whether the
    // level panel above it is showing; shown() would also need every parent to be active.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(run.find("Level_Selection/penal_levelselection/Levels/Level_" +
                           std::to_string(i) + "/Open")
                      ->active_self(),
                  i == 0)
            << "level " << i;
    ASSERT_EQ(run.script("press Level_Selection/Penal_playerSelection/Next\nframes 2\n"), "");
    EXPECT_TRUE(shown(run, "Level_Selection/Penal_playerSelection/Lock"));
    EXPECT_TRUE(shown(run, "Level_Selection/Penal_playerSelection/Buy"));
    EXPECT_EQ(text_of(run, "Level_Selection/Penal_playerSelection/Lock/Price"), "$1000");
}

TEST(Flow, BuyingWithExactlyThePriceLeavesNothingAndShortCoinsShowTheMessage) {
    TestRun run;
    // The coins must be in the store before to_vehicle_panel, which starts the run. The second bus
    // costs 1000, so the purchase ends at exactly 0 and proves that a balance equal to the price
    // is enough.
    run.store().set_int("TotalEarning", 1000);
    to_vehicle_panel(run,
                     "press Level_Selection/Penal_playerSelection/Next\nframes 2\n"
                     "press Level_Selection/Penal_playerSelection/Buy\nframes 2\n");
    EXPECT_EQ(run.store().get_int("TotalEarning"), 0);
    EXPECT_EQ(run.store().get_int("Vehicle2"), 1);
    EXPECT_TRUE(shown(run, "Level_Selection/Penal_playerSelection/Play"))
        << "the bought bus can be driven";
    // The purse is now at 0, so the third bus cannot be bought. No frames follow Buy in this
    // script, which keeps the timing below close to the press.
    ASSERT_EQ(run.script("press Level_Selection/Penal_playerSelection/Next\nframes 2\n"
                         "press Level_Selection/Penal_playerSelection/Buy\n"),
              "");
    EXPECT_TRUE(shown(run, "Level_Selection/insuficientCash"));
    // The two waits bracket the message's life: it must still be up after 2.4 s and be gone after
    // 2.6 s.
    run.seconds(2.4);
    EXPECT_TRUE(shown(run, "Level_Selection/insuficientCash"));
    run.seconds(0.2);
    EXPECT_FALSE(shown(run, "Level_Selection/insuficientCash"));
    EXPECT_EQ(run.store().get_int("Vehicle3"), 0);
}

// The bus picked before leaving the screen has to survive the trip to the main menu. The model,
// the card, the price and the purchase are each checked, since one of them could fall back to bus
// 0 while the others remember bus 5.
TEST(Flow, BackToTheMenuAndPlayAgainShowsBuysAndDrivesTheSameBus) {
    TestRun run;
    run.store().set_int("TotalEarning", 7000);
    std::string to_bus_5;
    // The panel begins at bus 0, so five presses of Next reach bus 5.
    for (int i = 0; i < 5; ++i) to_bus_5 += "press Level_Selection/Penal_playerSelection/Next\n";
    to_vehicle_panel(run, to_bus_5 +
                              "frames 2\n"
                              "press Level_Selection/Penal_playerSelection/Back\n"
                              "until-scene Main_Menu 5\nframes 2\n"
                              "press Main_Menu/MenuPanel/Play\n"
                              "until-scene Level_Selection 5\nframes 1\n");
    const std::string panel = "Level_Selection/Penal_playerSelection/";
    EXPECT_TRUE(shown(run, "BusObj/Spawnablevehicle/Bus_5"));
    EXPECT_FALSE(shown(run, "BusObj/Spawnablevehicle/Bus_0"));
    EXPECT_TRUE(shown(run, panel + "Specifications/Card_5"));
    EXPECT_FALSE(shown(run, panel + "Specifications/Card_0"));
    EXPECT_TRUE(shown(run, panel + "Lock"));
    EXPECT_EQ(text_of(run, panel + "Lock/Price"), "$7000");

    // Buy and Play must act on the bus being shown: the whole 7000 is spent, ownership goes to
    // Vehicle6 and the zero-based choice 5 to Selected_Cars.
    ASSERT_EQ(run.script("press " + panel + "Buy\nframes 2\npress " + panel + "Play\n"), "");
    EXPECT_EQ(run.store().get_int("Vehicle6"), 1);
    EXPECT_EQ(run.store().get_int("TotalEarning"), 0);
    EXPECT_EQ(run.store().get_int("Selected_Cars"), 5);
}

TEST(Flow, BackKeyOnTheMainMenuOpensAndClosesTheExitConfirmation) {
    TestRun run;
    start_past_consent(run);
    ASSERT_TRUE(run.until_scene("Main_Menu"));
    run.frames(2);
    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_TRUE(shown(run, "Main_Menu/exitPanel"));
    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_FALSE(shown(run, "Main_Menu/exitPanel"));
    EXPECT_EQ(run.events("quit").size(), 0u);
}

// Bus 1 is bought and chosen rather than the default, because a mission that ignored the choice
// would still pass with bus 0.
TEST(Flow, MissionStartsOnTheChosenBusWithTheFullTimer) {
    TestRun run;
    run.store().set_int("TotalEarning", 1000);
    to_vehicle_panel(
        run,
        "press Level_Selection/Penal_playerSelection/Next\nframes 2\n"
        "press Level_Selection/Penal_playerSelection/Buy\nframes 2\n"
        "press Level_Selection/Penal_playerSelection/Play\nuntil-scene Level_Selection 5\n"
        "frames 2\n"
        "press Level_Selection/penal_levelselection/Levels/Level_0/Open/Button\n"
        "until-scene Gameplay 12\nframes 1\n");
    EXPECT_EQ(run.store().get_int("Selected_Cars"), 1);
    EXPECT_TRUE(shown(run, "Vehicles/Bus_1"));
    EXPECT_FALSE(shown(run, "Vehicles/Bus_0"));
    // Only one frame has run since the scene came up, so the display still shows the full 80
    // seconds.
    EXPECT_EQ(text_of(run, "Canvas/Timer"), "01:20") << "level 1 is timed for its own route";
    EXPECT_TRUE(shown(run, "Levels/Level_0/Pick"));
    EXPECT_FALSE(shown(run, "Levels/Level_0/Drop"));
}

TEST(Flow, LevelButtonLoadsTheMissionNineSecondsLater) {
    TestRun run;
    to_vehicle_panel(
        run,
        "press Level_Selection/Penal_playerSelection/Play\nuntil-scene Level_Selection 5\n"
        "frames 2\npress Level_Selection/penal_levelselection/Levels/Level_0/Open/Button\n");
    EXPECT_TRUE(shown(run, "Level_Selection/loadingScreen"));
    // 8.8 s and then 0.4 s more straddle the nine-second delay: still the old scene at 8.8, the
    // mission by 9.2.
    run.seconds(8.8);
    EXPECT_EQ(run.engine().active_scene()->name(), "Level_Selection");
    run.seconds(0.4);
    EXPECT_EQ(run.engine().active_scene()->name(), "Gameplay");
}

TEST(Flow, PauseStopsTheCountdownAndResumeGoesOn) {
    TestRun run;
    start_mission(run);
    run.seconds(3);
    ASSERT_EQ(run.script("press Canvas/Pause\n"), "");
    EXPECT_TRUE(shown(run, "Canvas/PausePanel"));
    std::string before = text_of(run, "Canvas/Timer");
    // The label shows whole seconds only, so the raw float is kept as well to catch a countdown
    // that creeps while paused.
    float left = TimeCountDown::Time_INS->totalTime;
    run.seconds(20);
    EXPECT_EQ(text_of(run, "Canvas/Timer"), before);
    EXPECT_FLOAT_EQ(TimeCountDown::Time_INS->totalTime, left);
    EXPECT_TRUE(shown(run, "Canvas/Mission_State"))
        << "the statement's delayed hide stands still too";
    ASSERT_EQ(run.script("press Canvas/PausePanel/Resume\nseconds 2\n"), "");
    // Two seconds of play must take more than 1.5 off the timer; the slack keeps the check from
    // depending on exact frame timing.
    EXPECT_LT(TimeCountDown::Time_INS->totalTime, left - 1.5f);
}

TEST(Flow, TimeOutShowsItsPanelAndFreezesAndARestartHasSound) {
    TestRun run;
    start_mission(run);
    // Shortening the running countdown brings the time-out within the next second. This has to
    // follow start_mission, because the countdown is reached through the mission's own instance.
    TimeCountDown::Time_INS->totalTime = 0.5f;
    run.seconds(1);
    EXPECT_TRUE(shown(run, "Canvas/TimeOut_Panel"));
    EXPECT_EQ(run.engine().time_scale(), 0);
    EXPECT_EQ(run.engine().audio_listener().volume, 0);
    EXPECT_EQ(text_of(run, "Canvas/Timer"), "00:00");
    ASSERT_EQ(run.script("press Canvas/TimeOut_Panel/Restart\nuntil-scene Gameplay 2\nframes 2\n"),
              "");
    // The time-out left both the volume and the time scale at 0, and they belong to the engine
    // rather than to a panel, so the restarted mission has to show them back at 1.
    EXPECT_EQ(run.engine().audio_listener().volume, 1);
    EXPECT_EQ(run.engine().time_scale(), 1);
    EXPECT_EQ(run.store().get_int("Selected_Level"), 0) << "restart keeps the level";
}

TEST(Flow, TrafficHitsDrainTheMeterAndAnEmptyMeterFailsTheMission) {
    TestRun run;
    start_mission(run);
    engine::GameObject* bus = run.find("Vehicles/Bus_0");
    engine::GameObject* car = run.find("Traffic")->child(0);
    ASSERT_NE(bus, nullptr);
    ASSERT_NE(car, nullptr);
    auto* meter = GameObj::G_INS->ParkingSlider;
    float start = meter->value();
    // Each hit costs 0.5, so a meter starting at 1 would read 0.5 and then 0. The limit of 20 ends
    // the loop if hits stop draining it.
    for (int hit = 1; meter->value() > 0 && hit < 20; ++hit) {
        // Moving the car 30 units away for a few frames separates the bodies, so the next overlap
        // is a new crash and not the old contact continuing.
        car->set_position(bus->position() + engine::Vec3{0, 0, 30});
        run.frames(3);
        car->set_position(bus->position());  // a real crash: the bodies overlap in the next step
        run.frames(3);
        // The expected value is worked out from the starting value and the hit count, so a crash
        // counted twice or missed shows at once; the floor of 0 covers a last hit larger than what
        // remains.
        EXPECT_FLOAT_EQ(meter->value(), std::max(0.0f, start - 0.5f * static_cast<float>(hit)))
            << "hit " << hit;
    }
    EXPECT_TRUE(shown(run, "Canvas/Fail_Panel"));
    EXPECT_EQ(run.engine().time_scale(), 0);
}

TEST(Flow, AutopilotWinsTheFirstTwoLevelsThenQuitsFromTheMainMenu) {
    TestRun run;
    run.autopilot().set_enabled(true);
    start_past_consent(run);
    // The quit event ends the loop; the bound of 36000 frames, 600 s at 60 frames a second, stops
    // a run that never gets there.
    for (int i = 0; i < 600 * 60 && run.events("quit").empty(); ++i) run.frames(1);
    ASSERT_EQ(run.events("quit").size(), 1u);
    EXPECT_EQ(run.autopilot().wins(), 2);
    // A fresh store has one level open and each win opens another: 1 + 2 = 3.
    EXPECT_EQ(run.store().get_int("UnlockedLevel"), 3);
    EXPECT_EQ(run.store().get_int("TotalEarning"), 1000);
    EXPECT_EQ(run.store().get_int("Selected_Level"), 1) << "next mission raised it once";
    int successes = 0;
    // The success line is counted independently of the autopilot's own tally, so a win handled
    // twice would give more than 2.
    for (auto& l : run.logs()) successes += l == "Level PLus ho raha hy";
    EXPECT_EQ(successes, 2);
    bool froze = false;
    // The freeze is over by the time the run quits, so it is looked for in the recorded events
    // instead of the current time scale.
    for (auto& e : run.events("time_scale")) froze |= e["value"] == 0;
    EXPECT_TRUE(froze) << "the game freezes 2 s after each success while the result is read";
}
