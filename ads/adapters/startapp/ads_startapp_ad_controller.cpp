#include "ads/adapters/startapp/ads_startapp_ad_controller.h"

#include "ads/sdk/orvex_ads.h"

using platform::ads::StartAppClient;
using ZebAdSdk::OrvexAds;

StartAppClient* AdsStartappAdController::enabled_client() const {
    return OrvexAds::AD_DisableStartApp ? nullptr : client();
}

void AdsStartappAdController::when_created() {
    instance = this;
    // Made now rather than before the first frame: the bring-up's pre-load
    // comes in the frame this object is made, and its answer counts. The
    // library holds one ad at a time, so no answer is of an ad let go.
    interstitial_listener_ = loaded_flag(
        events, is_interstAvailable, [] { log("Ad received"); },
        [](const std::string&) { log("Ad failed to receive"); });
    rewarded_listener_ = {};
    rewarded_listener_.loaded = events.handler([this] {
        StartAppClient* c = enabled_client();
        show_rewarded_if(c != nullptr, [&] { c->show_ad(request(video_placement_)); });
        log("Ad received reward video");
    });
    rewarded_listener_.failed =
        events.handler([](const std::string&) { log("Ad failed to receive rewardvideo"); });
    display_listener_ = {};
    display_listener_.closed = events.handler([] { log("Ad Hidden"); });
    display_listener_.shown = events.handler([] { log("Ad Displayed"); });
    display_listener_.clicked = events.handler([] { log("Ad Clicked"); });
    NetworkAdapter::when_created();
}

void AdsStartappAdController::before_first_frame() {
    if (StartAppClient* c = client()) {
        c->set_video_listener(events.handler([this] {
            is_videocomplete = true;
            pay_reward();
            log("Rewarded Video Completed");
        }));
    }
    is_videocomplete = false;
    is_interstAvailable = false;
    is_videoAvailble = false;
    if (!OrvexAds::AD_DisableStartApp) request_interstad();
}

void AdsStartappAdController::when_destroyed() {
    NetworkAdapter::when_destroyed();
    if (instance == this) instance = nullptr;
}

void AdsStartappAdController::request_interstad(AdPlacement placement) {
    if (StartAppClient* c = enabled_client())
        c->load_ad(StartAppClient::AdMode::FullPage, request(placement), interstitial_listener_);
}

void AdsStartappAdController::show_interestitialad(AdPlacement placement) {
    StartAppClient* c = enabled_client();
    if (!c) return;
    c->show_ad(request(placement), display_listener_);
    request_interstad();
}

void AdsStartappAdController::request_rewardvideoad(AdPlacement placement) {
    StartAppClient* c = enabled_client();
    if (!c) return;
    video_placement_ = placement;
    // The library holds one ad: the video it loads now takes the place of the interstitial.
    is_interstAvailable = false;
    c->load_ad(StartAppClient::AdMode::RewardedVideo, request(placement), rewarded_listener_);
}

void AdsStartappAdController::show_rewardad(AdPlacement placement) {
    StartAppClient* c = enabled_client();
    if (!c) return;
    show_rewarded_if(true, [&] { c->show_ad(request(placement), display_listener_); });
    is_videoAvailble = false;
}

bool AdsStartappAdController::interstitial_ready() const {
    return !OrvexAds::AD_DisableStartApp && is_interstAvailable;
}

bool AdsStartappAdController::rewarded_ready() const {
    return !OrvexAds::AD_DisableStartApp && is_videoAvailble;
}

void AdsStartappAdController::show_splash(AdPlacement placement) {
    if (StartAppClient* c = enabled_client()) c->show_splash(request(placement));
}
