/*
 * Carries one Audience Network rewarded video from load through show to payout. A load silences
 * the previous object's ordinary handlers through `events`, gives the new object its own reward
 * and sets the listener before asking for the ad. A failure steps the chain and loads again from
 * inside the failed handler, so a fresh chain makes at most three loads.
 */
#include "ads/adapters/audience_network/ads_fb_reward_video_controller.h"

#include "ads/sdk/ad_ids.h"

using ZebAdSdk::AdIDs;

void AdsFB_RewardVideoController::when_created() {
    instance = this;
    NetworkPart::when_created();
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
    interID =
        in_chain(check1, check2, AdIDs::FBVideoID_Custom, AdIDs::FBVideoID, AdIDs::FBVideoID_All)
            .value_or("");
    // A held video is replaced, and what it had loaded goes with it; one still
    // on screen stays until it has paid or another is shown.
    if (rewardedVideoAd && video_reward_.armed()) on_screen_ = std::move(rewardedVideoAd);
    events.next();
    isLoaded = false;
    // A new RewardArm, not a disarm: the replaced video's handler holds a copy of the old one,
    // which stays armed and can still pay.
    video_reward_ = {};
    placement_ = placement;
    rewardedVideoAd = c->create_rewarded_video(interID);
    rewardedVideoAd->register_owner(object());

    platform::ads::AdListener l = loaded_flag(
        events, isLoaded, [] { log("RewardedVideo ad loaded."); },
        [this](const std::string& error) {
            log("RewardedVideo ad failed to load with error: " + error);
            // With both flags clear, the first failure sets `check1` and loads `FBVideoID`, the
            // second sets `check2` and loads `FBVideoID_All`, and the third ends the chain.
            if (next_in_chain(check1, check2)) loadrewardedvideo(placement_);
        });
    l.shown = events.handler([] { log("RewardedVideo ad logged impression."); });
    l.clicked = events.handler([] { log("RewardedVideo ad clicked."); });
    // The video's own reward: it still pays once the next video is loading.
    l.rewarded = events.lasting_handler([reward = video_reward_] {
        if (reward.pay()) log("RewardedVideo ad complete");
    });
    l.closed = events.lasting_handler([] { log("RewardedVideo ad Close"); });
    rewardedVideoAd->set_listener(std::move(l));
    rewardedVideoAd->load(request(placement));
}

void AdsFB_RewardVideoController::ShowRewardedVideo(AdPlacement placement) {
    if (!isLoaded || !rewardedVideoAd) {
        check1 = false;
        check2 = false;
        loadrewardedvideo(placement);
        return;
    }
    on_screen_.reset();
    show_rewarded_if(
        true, [&] { rewardedVideoAd->show(request(placement)); }, video_reward_);
    // The shown object stays in `rewardedVideoAd`, so this flag alone keeps a second call from
    // showing it again.
    isLoaded = false;
}
