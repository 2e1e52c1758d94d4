// The back key on every screen, played through the real scenes: it does what the screen's own
// Back, Pause or Resume button does (also while the native ad's button lock holds), closes the
// panel standing over the main menu before it opens the exit dialog, and does nothing while the
// game is busy loading or showing a result.
#include <gtest/gtest.h>

#include "ads/sdk/orvex_ads.h"
#include "game/mission/game_obj.h"
#include "game/mission/gameplay.h"
#include "game/mission/time_count_down.h"
#include "tests/scenario/player_steps.h"
#include "tests/support/test_run.h"

using testkit::TestRun;
using namespace scenario;

namespace {

const std::string kVehiclePanel = "Level_Selection/Penal_playerSelection";
const std::string kLevelPanel = "Level_Selection/penal_levelselection";

// Names of the loaded scenes in log order, repeats included, so callers can compare both how many
// loads happened and which ones.
std::vector<std::string> scenes_loaded(TestRun& run) {
    std::vector<std::string> out;
    for (auto& e : run.events("scene"))
        if (e["op"] == "load") out.push_back(e["name"]);
    return out;
}

// menu_panels() reports in this order and sees nothing outside this list, so a new menu panel must
// be added here for the tests to notice it. The two exit entries are different panels: the back
// key opens exitPanel, while the menu's Exit button opens eXITpenal.
const std::vector<std::string> kMenuPanels = {
    "PrivacyPanel", "WelcomePanel", "RatePanel",   "DailyRewardPanel",
    "SettingsPanel", "WatchVideo", "exitPanel",    "eXITpenal"};

// The shipped configuration greets a new player with all three panels, one after the other.
void to_greeted_menu(TestRun& run) {
    // Shipped before the start, so the run comes up with that configuration.
    run.ship_streaming_files();
    start_past_consent(run);
    ASSERT_TRUE(run.until_scene("Main_Menu"));
    run.frames(3);
}

// The panels shown over the main menu.
std::vector<std::string> menu_panels(TestRun& run) {
    std::vector<std::string> out;
    for (const std::string& p : kMenuPanels)
        if (shown(run, "Main_Menu/" + p)) out.push_back(p);
    return out;
}

using Panels = std::vector<std::string>;

}  // namespace

TEST(BackKey, OnTheMenuClosesThePanelOnTopOneAtATimeAndOnlyThenOpensTheExitDialog) {
    TestRun run;
    // Starting from zero makes the 500 checked below exactly the welcome prize.
    run.store().set_int("TotalEarning", 0);
    to_greeted_menu(run);
    if (shown(run, "Main_Menu/PrivacyPanel")) {
        ASSERT_EQ(run.script("key escape\n"), "");  // drawn over the greeting
    }
    // Comparing the whole list, here and below, checks two things at once: the expected panel is
    // up and no other stands with it. Each press must therefore close one greeting and bring up
    // just the next.
    EXPECT_EQ(menu_panels(run), Panels{"WelcomePanel"});
    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_EQ(run.store().get_int("TotalEarning", 0), 500) << "back lost the welcome prize";
    EXPECT_EQ(menu_panels(run), Panels{"RatePanel"});
    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_EQ(menu_panels(run), Panels{"DailyRewardPanel"}) << "back says later, as Later does";
    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_EQ(menu_panels(run), Panels{});
    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_EQ(menu_panels(run), Panels{"exitPanel"});
    // The exit dialog answers to back as well: a second press closes it and leaves the bare menu.
    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_EQ(menu_panels(run), Panels{});

    struct Case {
        const char* opener;
        const char* panel;
    };
    // Each round opens one panel from the bare menu and must end on the bare menu again, which is
    // also the starting state of the next round.
    for (const Case& c : {Case{"MenuPanel/Settings", "SettingsPanel"},
                          Case{"MenuPanel/Shop", "WatchVideo"}, Case{"MenuPanel/Exit", "eXITpenal"},
                          Case{"DailyRewardButton", "DailyRewardPanel"}}) {
        SCOPED_TRACE(c.opener);
        ASSERT_EQ(run.script(std::string("press Main_Menu/") + c.opener + "\n"), "");
        EXPECT_EQ(menu_panels(run), Panels{c.panel});
        ASSERT_EQ(run.script("key escape\n"), "");
        EXPECT_EQ(menu_panels(run), Panels{}) << "back opened the exit dialog over the panel";
    }
}

TEST(BackKey, NoMenuButtonOpensASecondPanelOverTheOneShown) {
    TestRun run;
    to_greeted_menu(run);
    // The privacy panel first: a greeting steps aside while it is up.
    if (shown(run, "Main_Menu/PrivacyPanel")) {
        ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/Close"), "");
    }
    answer_greetings(run);
    // With this panel up, each opener below is pressed in turn. The list must stay the same, so a
    // press may neither add a panel nor replace the one shown.
    ASSERT_EQ(run.script("press Main_Menu/MenuPanel/Exit\n"), "");
    for (const char* opener :
         {"DailyRewardButton", "MenuPanel/Settings", "MenuPanel/Shop", "Privacy"}) {
        SCOPED_TRACE(opener);
        ASSERT_EQ(run.script(std::string("press Main_Menu/") + opener + "\nframes 2\n"), "");
        EXPECT_EQ(menu_panels(run), Panels{"eXITpenal"});
    }
}

TEST(BackKey, ResumesThePausedMissionWhileTheNativeAdLocksTheButtons) {
    TestRun run{{.ad_profile = "all-fill"}};  // the interstitials are steered empty
    run.ship_streaming_files();               // its native ad orders
    start_mission(run);
    // Switched on before the pause, so that the lock is in force once the pause panel is up.
    ZebAdSdk::OrvexAds::FBBtnInteractableFill = true;
    run.seconds(1);
    ASSERT_EQ(run.script("press Canvas/Pause\nseconds 2.2\n"), "");
    ASSERT_TRUE(shown(run, "Canvas/PausePanel"));
    // check_pressable answers with an empty string when the button can be pressed, so a non-empty
    // answer means it is locked. Without this check the test could pass with no lock at all.
    ASSERT_NE(run.engine().check_pressable("Canvas/PausePanel/Resume"), "")
        << "the native ad did not lock the buttons";

    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_FALSE(shown(run, "Canvas/PausePanel"));
    EXPECT_EQ(run.engine().time_scale(), 1);
    // The Pause button must be usable again straight after the resume.
    EXPECT_EQ(run.engine().check_pressable("Canvas/Pause"), "")
        << "the lock outlived the panel that set it";
}

TEST(BackKey, StepsBackFromTheLevelGridToTheVehiclePanelAndFromThereToTheMenu) {
    TestRun run;
    to_vehicle_panel(run,
                     "press " + kVehiclePanel + "/Play\nuntil-scene Level_Selection 5\nframes 2\n");
    // Confirms the starting point; otherwise the hidden grid expected after the key would prove
    // nothing.
    ASSERT_TRUE(shown(run, kLevelPanel));

    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_FALSE(shown(run, kLevelPanel));
    EXPECT_TRUE(shown(run, kVehiclePanel));
    EXPECT_TRUE(shown(run, "BusObj")) << "the bus comes back with its panel";
    EXPECT_EQ(run.engine().active_scene()->name(), "Level_Selection");

    // The two frames after the menu arrives give it the chance to react to the same press, which
    // would show as an open exit dialog.
    ASSERT_EQ(run.script("key escape\nuntil-scene Main_Menu 1\nframes 2\n"), "");
    EXPECT_FALSE(shown(run, "Main_Menu/exitPanel")) << "one press, one step";
}

TEST(BackKey, DoesNothingWhileTheMissionIsLoading) {
    TestRun run;
    to_vehicle_panel(run, "press " + kVehiclePanel +
                              "/Play\nuntil-scene Level_Selection 5\nframes 2\n"
                              "press " +
                              kLevelPanel + "/Levels/Level_0/Open/Button\n");
    // Taken once loading has begun, so the scenes already visited can be cut from the later list.
    const auto loads_before = scenes_loaded(run);
    // Two presses, because on the level grid the first would step back to the vehicle panel and
    // the second to the main menu. Neither may happen here.
    ASSERT_EQ(run.script("key escape\nframes 2\nkey escape\nframes 2\n"), "");
    EXPECT_TRUE(shown(run, "Level_Selection/loadingScreen"));
    EXPECT_TRUE(shown(run, kLevelPanel));
    EXPECT_FALSE(shown(run, kVehiclePanel));
    ASSERT_TRUE(run.until_scene("Gameplay", 10));
    auto loads = scenes_loaded(run);
    // Skips the names known before the presses. With 3 loads before and 4 after, just the fourth
    // remains, and it must be Gameplay; a detour to the menu would add another name.
    EXPECT_EQ(std::vector<std::string>(loads.begin() + loads_before.size(), loads.end()),
              std::vector<std::string>{"Gameplay"});
}

TEST(BackKey, PausesARunningMissionAndResumesItFromThePausePanel) {
    // No network fills: the pause's interstitial would cover the pause panel.
    TestRun run{{.ad_profile = "no-fill"}};
    start_mission(run);
    run.seconds(1);

    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_TRUE(shown(run, "Canvas/PausePanel"));
    EXPECT_EQ(run.engine().time_scale(), 0);
    EXPECT_TRUE(run.engine().audio_listener().paused);
    // Read after the pause has taken effect, so the five seconds that follow must leave it
    // unchanged.
    const float left = TimeCountDown::Time_INS->totalTime;
    run.seconds(5);
    EXPECT_FLOAT_EQ(TimeCountDown::Time_INS->totalTime, left);

    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_FALSE(shown(run, "Canvas/PausePanel"));
    EXPECT_EQ(run.engine().time_scale(), 1);
    EXPECT_FALSE(run.engine().audio_listener().paused);
    run.seconds(2);
    // Two seconds of play should take about 2 off the countdown; asking for 1.5 leaves room for
    // frame timing. From 100 it must fall below 98.5.
    EXPECT_LT(TimeCountDown::Time_INS->totalTime, left - 1.5f);
}

TEST(BackKey, DoesNothingOnAResultPanel) {
    struct Case {
        const char* panel;
        // A pointer to the Gameplay method that ends the mission, so one loop can drive all three
        // endings directly without playing them out.
        void (Gameplay::*show)();
    };
    for (Case c :
         {Case{"Sucess_PanelSucess_Panel", &Gameplay::Sucess}, Case{"Fail_Panel", &Gameplay::Fail},
          Case{"TimeOut_Panel", &Gameplay::TimeOut}}) {
        SCOPED_TRACE(c.panel);
        // A fresh run for each ending, because the previous one has already finished its mission
        // and stopped time.
        TestRun run;
        start_mission(run);
        Gameplay* mission = run.find("Game_Manager")->get_component<Gameplay>();
        ASSERT_NE(mission, nullptr);
        (mission->*c.show)();
        // One frame lets the ending take effect before the loads are counted.
        run.frames(1);
        const auto loads_before = scenes_loaded(run).size();

        ASSERT_EQ(run.script("key escape\nframes 2\nkey escape\nframes 2\n"), "");
        EXPECT_TRUE(shown(run, std::string("Canvas/") + c.panel));
        EXPECT_FALSE(shown(run, "Canvas/PausePanel"));
        // Time must still stand still: a back key treated as Resume would set the scale to 1.
        EXPECT_EQ(run.engine().time_scale(), 0);
        // An unchanged count shows that neither press restarted the mission nor left for another
        // scene.
        EXPECT_EQ(scenes_loaded(run).size(), loads_before);
    }
}
