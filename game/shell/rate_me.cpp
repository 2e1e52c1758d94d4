/*
 * Handles both answers of the rate-us panel through one shared step that puts up the daily reward.
 */
#include "game/shell/rate_me.h"

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/analytics_event.h"
#include "ads/sdk/orvex_ads.h"
#include "game/shell/scene_refs.h"
#include "game/shell/welcome_reward.h"

using shell::need;

void RateMe::offer_daily_reward() {
    // With the daily reward off, this returns before the WelcomeReward instance is looked up, so
    // that path needs none in the scene.
    if (!ZebAdSdk::OrvexAds::AD_DailyRewardFlag) return;
    WelcomeReward& welcome = need(WelcomeReward::Welcome_ins, "WelcomeReward.Welcome_ins");
    need(welcome.DailyRewardButton, "WelcomeReward.DailyRewardButton").set_active(true);
    need(welcome.DailyRewardPanel, "WelcomeReward.DailyRewardPanel").set_active(true);
}

void RateMe::RateNow() {
    ZebAdSdk::record_analytics_event("RateUs MainMenu");
    offer_daily_reward();
    AGameUtils::rateUsLink();
}

void RateMe::RateLater() {
    offer_daily_reward();
}
