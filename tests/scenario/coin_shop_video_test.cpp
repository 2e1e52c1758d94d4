// The coin shop over the real adapters and simulated networks: a video watched
// to the end pays 100 coins once, a skipped one pays nothing, and the reward
// comes however the network orders its reward and close events.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenario/player_steps.h"

namespace scenario {
namespace {

int coins(TestRun& run) {
    return run.store().get_int("TotalEarning");
}

// On the main menu with consent given and every greeting panel out of the way.
void to_menu(TestRun& run) {
    run.store().set_int("ConsentAd", 1);
    run.store().set_int("WellcomeReward", 1);
    run.store().set_int("RatePanal", 1);
    run.ship_streaming_files();
    run.start();
    ASSERT_TRUE(run.until_scene("Main_Menu", 60));
    run.frames(3);
    for (const char* panel : {"PrivacyPanel", "DailyRewardPanel"}) {
        const std::string path = std::string("Main_Menu/") + panel;
        if (shown(run, path)) {
            ASSERT_EQ(run.press(path + "/Close"), "");
        }
    }
    // The networks have had time to fill their first videos.
    ASSERT_EQ(run.script("seconds 3\n"), "");
}

// The all-fill profile with the video networks delivering their reward `reward` (at_end,
// before_close, after_close, twice or late), written into `dir`.
std::string all_fill_with_reward(const testkit::TempDir& dir, const std::string& reward) {
    std::ifstream in(std::string(BUSGAME_SOURCE_ASSETS) + "/ads/all-fill.json");
    nlohmann::json profile = nlohmann::json::parse(in);
    for (const char* network : {"admob", "fb"})
        profile["networks"][network]["misbehave"]["reward"] = reward;
    const std::string file = dir.path() + "/profile.json";
    std::ofstream(file) << profile.dump();
    return file;
}

TEST(CoinShopVideo, AWatchedVideoPaysOneHundredCoinsOnceAndASkippedOneNothing) {
    struct Case {
        const char* outcome;  // how the simulated networks end their videos
        const char* reward;   // when, and how often, their reward event comes
        int paid;
    };
    for (const Case c :
         {Case{"complete", "at_end", 100}, Case{"complete", "before_close", 100},
          Case{"complete", "after_close", 100}, Case{"complete", "twice", 100},
          Case{"complete", "late", 100}, Case{"skip", "at_end", 0}, Case{"skip", "twice", 0}}) {
        SCOPED_TRACE(std::string(c.outcome) + ", reward " + c.reward);
        testkit::TempDir dir;
        TestRun run({.ad_profile = all_fill_with_reward(dir, c.reward)});
        to_menu(run);
        const int before = coins(run);
        for (const char* network : {"admob", "fb"})
            ASSERT_EQ(run.script(std::string("ads ") + network + " rewarded " + c.outcome + "\n"),
                      "");
        ASSERT_EQ(run.script("press Main_Menu/MenuPanel/Shop\n"
                             "press Main_Menu/WatchVideo/Watch\n"
                             "seconds 40\n"),
                  "");
        int shown_videos = 0;
        for (const auto& e : run.events("ad"))
            shown_videos += e["format"] == "rewarded" && e["op"] == "show";
        EXPECT_EQ(shown_videos, 1);
        EXPECT_EQ(coins(run) - before, c.paid);
    }
}

// Only AdMob's videos fill, and they pay before they close: the coin shop's
// refill is asked while the video is still on screen.
TEST(CoinShopVideo, TheNextAdmobVideoPlaysAfterOneThatPaidBeforeItsClose) {
    for (const char* reward : {"before_close", "at_end"}) {
        SCOPED_TRACE(reward);
        testkit::TempDir dir;
        std::ifstream in(std::string(BUSGAME_SOURCE_ASSETS) + "/ads/all-fill.json");
        nlohmann::json profile = nlohmann::json::parse(in);
        for (auto& [network, p] : profile["networks"].items())
            if (network != "admob") p["rewarded"]["fill"] = 0.0;
        profile["networks"]["admob"]["misbehave"]["reward"] = reward;
        const std::string file = dir.path() + "/profile.json";
        std::ofstream(file) << profile.dump();
        TestRun run({.ad_profile = file});
        to_menu(run);
        const int before = coins(run);
        for (int video = 0; video < 2; ++video)
            ASSERT_EQ(run.script("press Main_Menu/MenuPanel/Shop\n"
                                 "press Main_Menu/WatchVideo/Watch\n"
                                 "seconds 40\n"),
                      "")
                << "video " << video;
        int admob_videos = 0;
        for (const auto& e : run.events("ad"))
            admob_videos +=
                e["network"] == "admob" && e["format"] == "rewarded" && e["op"] == "show";
        EXPECT_EQ(admob_videos, 2);
        EXPECT_EQ(coins(run) - before, 200);
    }
}

}  // namespace
}  // namespace scenario
