/*
 * Shows Unity Ads videos by waiting in a routine until the placement is ready, then handing the
 * client a request and a result handler. Rewarded results pass a per-show guard before they reach
 * the part's shared reward. Banner asks are forwarded to the UnityBanner component and dropped
 * while there is none.
 */
#include "ads/adapters/unity_ads/ads_unity_ads_controller.h"

#include <memory>

#include "ads/adapters/unity_ads/unity_banner.h"
#include "ads/sdk/ad_ids.h"

using platform::ads::VideoOutcome;
using ZebAdSdk::AdIDs;

void AdsUnityAdsController::when_created() {
    instance = this;
    NetworkAdapter::when_created();
}

void AdsUnityAdsController::before_first_frame() {
    platform::ads::UnityAdsClient* c = client();
    // Without a supported client nothing is initialised.
    if (!c || !c->is_supported()) return;
    log("******************initialize*********************");
    c->initialize(AdIDs::UnityAdID.value_or(""), false);
}

void AdsUnityAdsController::when_destroyed() {
    // The base removes the registry entry; the pointer is cleared only if a newer object has not
    // taken it over.
    NetworkAdapter::when_destroyed();
    if (instance == this) instance = nullptr;
}

bool AdsUnityAdsController::is_unityadready() const {
    const platform::ads::UnityAdsClient* c = client();
    return c && c->is_ready(kInterstitialPlacement);
}

bool AdsUnityAdsController::is_unityrewardvideo_Available() const {
    const platform::ads::UnityAdsClient* c = client();
    return c && c->is_ready(kRewardedPlacement);
}

// Returns without waiting for the placement, so the caller cannot tell from this call whether an
// ad appeared.
void AdsUnityAdsController::show_interestAd(AdPlacement placement) {
    log("show unity interestitial");
    start_routine(ShowAdWhenReady(placement));
}

void AdsUnityAdsController::ShowRewardedAd(AdPlacement placement) {
    start_routine(WaitForAd(placement));
}

engine::Routine AdsUnityAdsController::ShowAdWhenReady(AdPlacement placement) {
    while (!is_unityadready()) co_await engine::WaitForSeconds{0.25f};
    // The client is fetched again after the wait instead of being held across it. Being ready does
    // not settle the matter: `is_showable` must agree too, or the routine ends with nothing shown.
    platform::ads::UnityAdsClient* c = client();
    if (!c || !c->is_showable(kInterstitialPlacement)) co_return;
    c->show(kInterstitialPlacement, request(placement),
            events.lasting_handler([this](VideoOutcome r) { HandleInterstitialResult(r); }));
}

// Leaving early at the `is_showable` test arms nothing, since arming happens only around the show
// itself.
engine::Routine AdsUnityAdsController::WaitForAd(AdPlacement placement) {
    while (!is_unityrewardvideo_Available()) co_await engine::NextFrame{};
    platform::ads::UnityAdsClient* c = client();
    if (!c || !c->is_showable(kRewardedPlacement)) co_return;
    // A show ends once: a library repeating its finish pays nothing more.
    auto finished = std::make_shared<bool>(false);
    // Readiness was settled above, hence the plain `true`. The reward is armed before `show` runs,
    // so even a result delivered during that call finds it armed.
    show_rewarded_if(true, [&] {
        c->show(kRewardedPlacement, request(placement),
                events.lasting_handler([this, finished](VideoOutcome r) {
                    // `reward_` is shared by all shows of this part, so its own once-only rule is
                    // not enough. If show A has paid and show B has armed the reward again, a
                    // repeated finish from A would spend B's reward; A's own flag stops it here.
                    if (*finished) return;
                    *finished = true;
                    HandleRewardResult(r);
                }));
    });
}

void AdsUnityAdsController::HandleInterstitialResult(VideoOutcome result) {
    log("HandleInterstitialResult");
    switch (result) {
        case VideoOutcome::Failed:
            log("The unity ad failed to be shown.");
            break;
        case VideoOutcome::Skipped:
            log("The unity ad was skipped before reaching the end.");
            break;
        case VideoOutcome::Completed:
            log("The unity ad was successfully shown.");
            break;
    }
}

// Failed and Skipped leave the reward armed but unpaid. The `finished` flag keeps a later
// Completed from the same show from collecting it.
void AdsUnityAdsController::HandleRewardResult(VideoOutcome result) {
    log("HandleRewardResult");
    switch (result) {
        case VideoOutcome::Failed:
            log("The unity reward ad failed to be shown.");
            break;
        case VideoOutcome::Skipped:
            log("The unity reward ad was skipped before reaching the end.");
            break;
        case VideoOutcome::Completed:
            log("The unity reward ad was successfully shown.");
            pay_reward();
            break;
    }
}

// ---------------------------------------------------------------- banner, on UnityBanner

bool AdsUnityAdsController::banner_shown() const {
    // True from the moment a banner is asked for, even while its routine is still waiting for the
    // placement.
    return UnityBanner::BannerAds_ins && UnityBanner::BannerAds_ins->unitybannershow;
}

void AdsUnityAdsController::show_banner(AdPlacement placement) {
    if (UnityBanner::BannerAds_ins) UnityBanner::BannerAds_ins->ShowUnityBanner(placement);
}

void AdsUnityAdsController::load_banner(AdPlacement placement) {
    if (UnityBanner::BannerAds_ins) UnityBanner::BannerAds_ins->LoadBanner(placement);
}

void AdsUnityAdsController::hide_banner() {
    if (UnityBanner::BannerAds_ins) UnityBanner::BannerAds_ins->HideBanner();
}
