/*
 * Checks what the two answers of the rating panel do: which analytics events they record, whether
 * they offer the daily reward, and whether they open the store page. The fixture puts the panel in
 * one scene with the welcome component and hands recording analytics clients to the services. The
 * answers reach the reward through the static Welcome_ins, so a scene must be loaded before any
 * check on it.
 */
#include <gtest/gtest.h>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/orvex_ads.h"
#include "game/shell/rate_me.h"
#include "game/shell/welcome_reward.h"
#include "host/recording_analytics.h"
#include "tests/shell/shell_fixture.h"

using engine::GameObject;
using shell_test::ShellTest;

namespace {

class RateMeTest : public ShellTest {
  protected:
    RateMeTest() {
        services.facebook = &facebook;
        services.usage = &usage;
        scene(shell_test::kMainMenu, "Main_Menu", [this](engine::Scene& s) {
            GameObject& root = s.create("Main_Menu");
            auto& welcome = root.add_component<WelcomeReward>();
            welcome.DailyRewardButton = &panel(root, "DailyRewardButton");
            welcome.DailyRewardPanel = &panel(root, "DailyRewardPanel");
            rate = &panel(root, "RatePanel", true).add_component<RateMe>();
        });
        AGameUtils::PACKAGE_NAME = "com.maker.busgame";
    }
    // True only when both the button and the panel are on. It dereferences Welcome_ins, so it
    // needs a loaded menu scene.
    bool daily_reward_shown() const {
        return WelcomeReward::Welcome_ins->DailyRewardButton->active_self() &&
               WelcomeReward::Welcome_ins->DailyRewardPanel->active_self();
    }

    host::RecordingFacebookClient facebook;
    host::RecordingUsageAnalytics usage;
    RateMe* rate = nullptr;
};

TEST_F(RateMeTest, RateNowRecordsTheEventOffersTheDailyRewardAndOpensTheStorePage) {
    struct Case {
        bool daily_flag, facebook_ready;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << "daily " << c.daily_flag << " fb " << c.facebook_ready);
        // State is reset before anything else in a case, and the package name and reward flag are
        // set again afterwards, ahead of the scene load.
        engine::reset_run_state();
        AGameUtils::PACKAGE_NAME = "com.maker.busgame";
        ZebAdSdk::OrvexAds::AD_DailyRewardFlag = c.daily_flag;
        // Assigning into the same objects empties the recordings while the pointers held by the
        // services stay valid.
        facebook = host::RecordingFacebookClient{};
        usage = host::RecordingUsageAnalytics{};
        device.opened_urls.clear();
        // Stands for the client being ready. Without this call the usage event is still expected,
        // but no app event.
        if (c.facebook_ready) facebook.init(nullptr);
        engine.load_scene("Main_Menu");  // a fresh menu for each case
        frames(2);
        // The greeting may already offer the daily reward; the answer must offer it by itself.
        WelcomeReward::Welcome_ins->DailyRewardButton->set_active(false);
        WelcomeReward::Welcome_ins->DailyRewardPanel->set_active(false);

        // The builder reassigned this pointer during the load, so it refers to the panel of the
        // current case.
        rate->RateNow();
        EXPECT_EQ(usage.events, std::vector<std::string>{"RateUs MainMenu"});
        EXPECT_EQ(facebook.app_events.size(), c.facebook_ready ? 1u : 0u);
        if (c.facebook_ready) {
            EXPECT_EQ(facebook.app_events[0],
                      (host::RecordingFacebookClient::AppEvent{"RateUs MainMenu", 1.0f}));
        }
        EXPECT_EQ(daily_reward_shown(), c.daily_flag);
        EXPECT_EQ(device.opened_urls,
                  std::vector<std::string>{"market://details?id=com.maker.busgame"});
    }
}

TEST_F(RateMeTest, RateLaterOnlyOffersTheDailyRewardAndDoesNothingVisibleWithTheFlagClear) {
    engine.start(shell_test::kMainMenu);
    frames(1);
    // Drops what starting the scene recorded, so the empty list below speaks for RateLater alone.
    engine.events().clear_recorded();
    rate->RateLater();
    EXPECT_FALSE(WelcomeReward::Welcome_ins->DailyRewardButton->active_self());
    EXPECT_FALSE(WelcomeReward::Welcome_ins->DailyRewardPanel->active_self());
    EXPECT_TRUE(engine.events().recorded().empty()) << "no panel, no event, no page";

    ZebAdSdk::OrvexAds::AD_DailyRewardFlag = true;
    rate->RateLater();
    EXPECT_TRUE(daily_reward_shown());
    EXPECT_TRUE(usage.events.empty());
    EXPECT_TRUE(device.opened_urls.empty());
}

TEST_F(RateMeTest, WelcomeReferenceGoesWithItsScene) {
    // This scene has no welcome component, so nothing in it could set the reference again once the
    // menu is gone.
    scene(shell_test::kGameplay, "Gameplay", [](engine::Scene& s) { s.create("Nothing"); });
    engine.start(shell_test::kMainMenu);
    frames(1);
    ASSERT_NE(WelcomeReward::Welcome_ins, nullptr);
    engine.load_scene("Gameplay");
    frames(1);
    EXPECT_EQ(WelcomeReward::Welcome_ins, nullptr);
}

}  // namespace
