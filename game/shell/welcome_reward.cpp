/*
 * Chooses which greeting panel the menu shows, using configuration flags and two stored markers.
 * The welcome panel's button leads to GetReward, which pays and then runs the remaining choices
 * again.
 */
#include "game/shell/welcome_reward.h"

#include "ads/sdk/orvex_ads.h"
#include "game/shell/progress_keys.h"
#include "game/shell/scene_refs.h"
#include "platform/engine/runtime.h"

using shell::need;
using ZebAdSdk::OrvexAds;

namespace {

constexpr const char* kWellcomeReward = "WellcomeReward";
constexpr const char* kRatePanal = "RatePanal";

}  // namespace

void WelcomeReward::before_first_frame() {
    Welcome_ins = this;
    // A stage that is switched off or already marked falls through to the next. With all three
    // flags on, the first visit shows the welcome panel; once both markers are 1, later visits go
    // straight to the daily reward.
    if (OrvexAds::AD_WellcomeRewardFlag && engine::Prefs::get_int(kWellcomeReward) == 0) {
        engine::Debug::Log(" AD_WellcomeRewardFlag true");
        engine::Prefs::set_int(kWellcomeReward, 1);
        need(Welcome, "WelcomeReward.Welcome").set_active(true);
        welcome_prize_due_ = true;
    } else if (OrvexAds::RatePanelMainD && engine::Prefs::get_int(kRatePanal) == 0) {
        engine::Prefs::set_int(kRatePanal, 1);
        need(Rate, "WelcomeReward.Rate").set_active(true);
    } else if (OrvexAds::AD_DailyRewardFlag) {
        engine::Debug::Log("Daily bonus");
        show_daily_reward();
    }
}

void WelcomeReward::when_destroyed() {
    if (Welcome_ins == this) Welcome_ins = nullptr;
}

void WelcomeReward::GetReward(int reward) {
    // The flag drops before paying, so a second press adds nothing: GetReward(500) twice on a
    // balance of 0 leaves 500. A reward of 0 or less pays nothing and keeps the prize due.
    if (welcome_prize_due_ && reward > 0) {
        welcome_prize_due_ = false;
        const int total = engine::Prefs::get_int(progress_keys::kTotalEarning);
        engine::Prefs::set_int(progress_keys::kTotalEarning,
                               progress_keys::wrapping_add(total, reward));
    }
    if (OrvexAds::RatePanelMainD && engine::Prefs::get_int(kRatePanal) == 0) {
        engine::Prefs::set_int(kRatePanal, 1);
        need(Rate, "WelcomeReward.Rate").set_active(true);
        engine::Debug::Log("RatePanelMainD true");
    } else if (OrvexAds::AD_DailyRewardFlag) {
        show_daily_reward();
    }
}

void WelcomeReward::show_daily_reward() {
    need(DailyRewardButton, "WelcomeReward.DailyRewardButton").set_active(true);
    need(DailyRewardPanel, "WelcomeReward.DailyRewardPanel").set_active(true);
}
