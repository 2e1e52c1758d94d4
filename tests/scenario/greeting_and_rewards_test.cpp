// The main menu's greeting panels, the daily-reward calendar and the coin
// shop through the real scenes, driven by button paths and run scripts. The
// networks are scripted: a network that showed a video reports its earned
// reward the way an adapter does.
#include <gtest/gtest.h>

#include <optional>

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/ui.h"
#include "tests/support/scripted_ad_network.h"
#include "tests/support/test_run.h"

using testkit::TempDir;
using testkit::TestRun;
using testkit::TestRunOptions;
using ZebAdSdk::OrvexAds;

namespace {

bool shown(TestRun& run, const std::string& path) {
    engine::GameObject* o = run.find(path);
    return o && o->active_in_hierarchy();
}

std::string text_of(TestRun& run, const std::string& path) {
    engine::GameObject* o = run.find(path);
    return o && o->get_component<engine::Text>() ? o->get_component<engine::Text>()->text
                                                 : "<none>";
}

int coins(TestRun& run) {
    return run.store().get_int("TotalEarning");
}

/// Starts past the consent screen on the phone's `date` and waits for the main menu, with the
/// privacy panel closed.
void to_main_menu(TestRun& run, const char* date) {
    run.store().set_int("ConsentAd", 1);
    run.ship_streaming_files();
    ASSERT_EQ(run.script(std::string("date ") + date + "\n"), "");
    run.start();
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    run.frames(3);
    if (shown(run, "Main_Menu/PrivacyPanel")) {
        ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/Close"), "");
    }
}

// The shipped configuration offers all three: welcome, rate-us and the daily reward.
TEST(GreetingAndRewards, WelcomeThenRateUsThenTheDailyRewardDayByDay) {
    TempDir data;
    TestRunOptions options;
    options.data_dir = data.path();
    {
        TestRun run(options);
        to_main_menu(run, "2025-06-10");
        EXPECT_TRUE(shown(run, "Main_Menu/WelcomePanel"));
        EXPECT_FALSE(shown(run, "Main_Menu/RatePanel"));
        ASSERT_EQ(run.press("Main_Menu/WelcomePanel/Collect"), "");
        EXPECT_TRUE(shown(run, "Main_Menu/RatePanel"));
        EXPECT_FALSE(shown(run, "Main_Menu/DailyRewardPanel"));
        ASSERT_EQ(run.script("press Main_Menu/RatePanel/RateLater\n"
                             "press Main_Menu/DailyRewardPanel/Claim\n"),
                  "");
        EXPECT_EQ(coins(run), 500 + 100);
        EXPECT_EQ(text_of(run, "Main_Menu/DailyRewardPanel/Status"),
                  "Claimed for today. Come back tomorrow!");
        EXPECT_NE(run.press("Main_Menu/DailyRewardPanel/Claim"), "") << "one claim a day";
        EXPECT_EQ(coins(run), 600);
    }
    {
        TestRun run(options);
        to_main_menu(run, "2025-06-11");
        EXPECT_FALSE(shown(run, "Main_Menu/WelcomePanel")) << "once per installation";
        EXPECT_FALSE(shown(run, "Main_Menu/RatePanel")) << "once per installation";
        EXPECT_TRUE(shown(run, "Main_Menu/DailyRewardButton"));
        EXPECT_TRUE(shown(run, "Main_Menu/DailyRewardPanel"));
        EXPECT_EQ(text_of(run, "Main_Menu/DailyRewardPanel/Status"), "Day 2: 150 coins today");
        ASSERT_EQ(run.script("press Main_Menu/DailyRewardPanel/Close\n"
                             "press Main_Menu/DailyRewardButton\n"
                             "press Main_Menu/DailyRewardPanel/Claim\n"
                             "days -1\nframes 1\n"),
                  "");
        EXPECT_EQ(coins(run), 750);
        EXPECT_EQ(text_of(run, "Main_Menu/DailyRewardPanel/Status"),
                  "Claimed for today. Come back tomorrow!")
            << "the clock set back under the open panel";
        ASSERT_EQ(run.script("days +3\nframes 1\npress Main_Menu/DailyRewardPanel/Claim\n"), "");
        EXPECT_EQ(coins(run), 850) << "a missed day starts the week over";
    }
}

// The menu entered with the time scale still at 0 (after a win, or Pause -> Menu).
TEST(GreetingAndRewards, EveryOfferWorksWhenTheMenuIsEnteredWithTheGameFrozen) {
    TestRun run;
    run.ship_streaming_files();
    ASSERT_EQ(run.script("date 2025-06-10\n"), "");
    OrvexAds::AD_WellcomeRewardFlag = true;
    OrvexAds::RatePanelMainD = true;
    OrvexAds::AD_DailyRewardFlag = true;
    run.engine().set_time_scale(0);
    run.start(4);
    run.frames(3);
    // The privacy panel comes up with its picture; the welcome steps aside until it is closed.
    ASSERT_TRUE(shown(run, "Main_Menu/PrivacyPanel"));
    EXPECT_FALSE(shown(run, "Main_Menu/WelcomePanel"));
    ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/Close"), "");
    EXPECT_TRUE(shown(run, "Main_Menu/WelcomePanel"));
    EXPECT_FALSE(shown(run, "Main_Menu/RatePanel"));
    ASSERT_EQ(run.press("Main_Menu/WelcomePanel/Collect"), "");
    EXPECT_EQ(coins(run), 500);
    EXPECT_FALSE(shown(run, "Main_Menu/WelcomePanel"));
    EXPECT_TRUE(shown(run, "Main_Menu/RatePanel"));
    ASSERT_EQ(run.press("Main_Menu/RatePanel/RateLater"), "");
    EXPECT_TRUE(shown(run, "Main_Menu/DailyRewardPanel"));
    ASSERT_EQ(run.press("Main_Menu/DailyRewardPanel/Claim"), "");
    EXPECT_EQ(coins(run), 600);
    EXPECT_EQ(run.store().get_int("WellcomeReward"), 1);
    EXPECT_EQ(run.store().get_int("RatePanal"), 1);
}

TEST(GreetingAndRewards, CoinShopVideoPaysOneHundredCoinsAndASkippedOnePaysNothing) {
    TestRun run;
    to_main_menu(run, "2025-06-10");
    ASSERT_NE(AdsMainManagerController::instance, nullptr);
    // Registered once the ad manager is up, so they stand in for whatever it registered.
    std::optional<test_support::ScriptedNetworks> nets;
    nets.emplace();
    (*nets)["admob"].rewarded = true;
    answer_greetings(run);  // the shop opens over the bare menu only
    const int before = coins(run);
    ASSERT_EQ(run.script("press Main_Menu/MenuPanel/Shop\npress Main_Menu/WatchVideo/Watch\n"), "");
    EXPECT_EQ(nets->journal.front(), "admob.show_rewarded@4");
    AdsMainManagerController::instance->give_Reward();  // watched to the end
    EXPECT_EQ(coins(run), before + 100);

    (*nets)["unityad"].rewarded = true;
    ASSERT_EQ(run.press("Main_Menu/WatchVideo/Watch"), "");  // closed early: no reward comes
    run.frames(5);
    EXPECT_EQ(coins(run), before + 100);
}

}  // namespace
