#include "ads/adapters/audience_network/ads_fb_reward_video_controller.h"

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/controller_steps.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/ad_request_now.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"

using ZebAdSdk::AdIDs;

namespace {

using mediation_steps::log;

}  // namespace

platform::ads::AudienceNetworkClient* AdsFB_RewardVideoController::client() const {
    return services().ads.audience_network;
}

void AdsFB_RewardVideoController::when_created() {
    instance = this;
    keep_alive(object());
    if (auto* c = client()) c->set_consent(adapters::stored_consent());
}

void AdsFB_RewardVideoController::before_first_frame() {
    isLoaded = false;
    check1 = false;
    check2 = false;
    loadrewardedvideo();
}

void AdsFB_RewardVideoController::when_destroyed() {
    if (rewardedVideoAd) rewardedVideoAd->dispose();
    rewardedVideoAd.reset();
    on_screen_.reset();
    if (instance == this) instance = nullptr;
}

void AdsFB_RewardVideoController::LoadRewardedVideo(AdPlacement placement) {
    check1 = false;
    check2 = false;
    loadrewardedvideo(placement);
}

void AdsFB_RewardVideoController::loadrewardedvideo(AdPlacement placement) {
    platform::ads::AudienceNetworkClient* c = client();
    if (!c) return;
    const AdIDs::Text& id = !check1   ? AdIDs::FBVideoID_Custom
                            : !check2 ? AdIDs::FBVideoID
                                      : AdIDs::FBVideoID_All;
    interID = id.value_or("");
    // A held video is replaced, and what it had loaded goes with it; one still
    // on screen stays until it has paid or another is shown.
    if (rewardedVideoAd && *reward_armed_) on_screen_ = std::move(rewardedVideoAd);
    events_.next();
    isLoaded = false;
    reward_armed_ = std::make_shared<bool>(false);
    placement_ = placement;
    rewardedVideoAd = c->create_rewarded_video(interID);
    rewardedVideoAd->register_owner(object());

    platform::ads::AdListener l;
    l.loaded = events_.handler([this] {
        log("RewardedVideo ad loaded.");
        isLoaded = true;
    });
    l.failed = events_.handler([this](const std::string& error) {
        log("RewardedVideo ad failed to load with error: " + error);
        isLoaded = false;
        if (!check1) {
            check1 = true;
        } else if (!check2) {
            check2 = true;
        } else {
            return;
        }
        loadrewardedvideo(placement_);
    });
    l.shown = events_.handler([] { log("RewardedVideo ad logged impression."); });
    l.clicked = events_.handler([] { log("RewardedVideo ad clicked."); });
    // One reward per show, however often the library repeats the event.
    l.rewarded = events_.lasting_handler([armed = reward_armed_] {
        if (!*armed) return;
        *armed = false;
        if (AdsMainManagerController::instance) AdsMainManagerController::instance->give_Reward();
        log("RewardedVideo ad complete");
    });
    l.closed = events_.lasting_handler([] { log("RewardedVideo ad Close"); });
    rewardedVideoAd->set_listener(std::move(l));
    rewardedVideoAd->load(adapters::request_now(placement));
}

void AdsFB_RewardVideoController::ShowRewardedVideo(AdPlacement placement) {
    if (!isLoaded || !rewardedVideoAd) {
        check1 = false;
        check2 = false;
        loadrewardedvideo(placement);
        return;
    }
    on_screen_.reset();
    *reward_armed_ = true;
    rewardedVideoAd->show(adapters::request_now(placement));
    isLoaded = false;
}
