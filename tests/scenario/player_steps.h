#pragma once
// The steps a player takes through the real scenes, shared by the scenario tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ui.h"
#include "tests/support/test_run.h"

namespace scenario {

using testkit::TestRun;

inline bool shown(TestRun& run, const std::string& path) {
    engine::GameObject* o = run.find(path);
    return o && o->active_in_hierarchy();
}

inline std::string text_of(TestRun& run, const std::string& path) {
    engine::GameObject* o = run.find(path);
    return o && o->get_component<engine::Text>() ? o->get_component<engine::Text>()->text
                                                 : "<none>";
}

// These flows begin after the consent screen: consent given at an earlier start makes it
// pass on at once (the consent flow itself is covered in tests/startup/). They time the
// game's own steps, so no network fills an interstitial in them: none covers a step (the
// placements' interstitials have scenarios of their own).
inline void start_past_consent(TestRun& run) {
    for (const char* network :
         {"admob", "fb", "unityad", "chartboost", "ironsource", "applovin", "startapp"})
        EXPECT_EQ(run.ads().steer(network, "interstitial", "nofill"), "");
    run.store().set_int("ConsentAd", 1);
    run.start();
}

// Answers the greeting panels over the main menu (welcome, rate-us, daily reward) as a player
// does, one after the other, until the bare menu shows.
inline void answer_greetings(TestRun& run) {
    for (int i = 0; i < 4; ++i)
        for (const char* close : {"Main_Menu/WelcomePanel/Collect", "Main_Menu/RatePanel/RateLater",
                                  "Main_Menu/DailyRewardPanel/Close"})
            if (shown(run, close)) {
                ASSERT_EQ(run.press(close), "");
                run.frames(1);
            }
}

// From the start to the vehicle panel, then `then` (more script lines).
inline void to_vehicle_panel(TestRun& run, const std::string& then = "") {
    start_past_consent(run);
    ASSERT_TRUE(run.until_scene("Main_Menu"));
    ASSERT_EQ(
        run.script("press Main_Menu/MenuPanel/Play\nuntil-scene Level_Selection 5\nframes 2\n" +
                   then),
        "");
}

// From a fresh start to the first frames of the mission of level `level`.
inline void start_mission(TestRun& run, int level = 0) {
    to_vehicle_panel(run);
    ASSERT_EQ(run.script("press Level_Selection/Penal_playerSelection/Play\n"
                         "until-scene Level_Selection 5\n"
                         "frames 2\n"
                         "press Level_Selection/penal_levelselection/Levels/Level_" +
                         std::to_string(level) +
                         "/Open/Button\n"
                         "until-scene Gameplay 12\n"
                         "frames 2\n"),
              "");
}

}  // namespace scenario
