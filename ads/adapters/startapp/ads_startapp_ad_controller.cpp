#include "ads/adapters/startapp/ads_startapp_ad_controller.h"

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/controller_steps.h"
#include "ads/sdk/ad_request_now.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"

using platform::ads::StartAppClient;
using ZebAdSdk::OrvexAds;

namespace {

using mediation_steps::log;

}  // namespace

StartAppClient* AdsStartappAdController::client() const {
    return services().ads.startapp;
}

StartAppClient* AdsStartappAdController::enabled_client() const {
    return OrvexAds::AD_DisableStartApp ? nullptr : client();
}

void AdsStartappAdController::when_created() {
    instance = this;
    keep_alive(object());
    AdNetworkRegistry::add("startapp", *this);
    // Made now rather than before the first frame: the bring-up's pre-load
    // comes in the frame this object is made, and its answer counts.
    interstitial_listener_ = {};
    interstitial_listener_.loaded = events_.lasting_handler([this] {
        is_interstAvailable = true;
        log("Ad received");
    });
    interstitial_listener_.failed = events_.lasting_handler([this](const std::string&) {
        is_interstAvailable = false;
        log("Ad failed to receive");
    });
    rewarded_listener_ = {};
    rewarded_listener_.loaded = events_.lasting_handler([this] {
        if (StartAppClient* c = enabled_client()) {
            reward_armed_ = true;
            c->show_ad(adapters::request_now(video_placement_));
        }
        log("Ad received reward video");
    });
    rewarded_listener_.failed = events_.lasting_handler(
        [](const std::string&) { log("Ad failed to receive rewardvideo"); });
    display_listener_ = {};
    display_listener_.closed = events_.lasting_handler([] { log("Ad Hidden"); });
    display_listener_.shown = events_.lasting_handler([] { log("Ad Displayed"); });
    display_listener_.clicked = events_.lasting_handler([] { log("Ad Clicked"); });
    if (StartAppClient* c = client()) c->set_consent(adapters::stored_consent());
}

void AdsStartappAdController::before_first_frame() {
    if (StartAppClient* c = client()) {
        c->set_video_listener(events_.lasting_handler([this] {
            is_videocomplete = true;
            // One reward per shown video, however often the library repeats the event.
            if (reward_armed_) {
                reward_armed_ = false;
                if (AdsMainManagerController::instance)
                    AdsMainManagerController::instance->give_Reward();
            }
            log("Rewarded Video Completed");
        }));
    }
    is_videocomplete = false;
    is_interstAvailable = false;
    is_videoAvailble = false;
    if (!OrvexAds::AD_DisableStartApp) request_interstad();
}

void AdsStartappAdController::when_destroyed() {
    AdNetworkRegistry::remove("startapp", *this);
    if (instance == this) instance = nullptr;
}

void AdsStartappAdController::request_interstad(AdPlacement placement) {
    if (StartAppClient* c = enabled_client())
        c->load_ad(StartAppClient::AdMode::FullPage, adapters::request_now(placement),
                   interstitial_listener_);
}

void AdsStartappAdController::show_interestitialad(AdPlacement placement) {
    StartAppClient* c = enabled_client();
    if (!c) return;
    c->show_ad(adapters::request_now(placement), display_listener_);
    request_interstad();
}

void AdsStartappAdController::request_rewardvideoad(AdPlacement placement) {
    StartAppClient* c = enabled_client();
    if (!c) return;
    video_placement_ = placement;
    // The library holds one ad: the video it loads now takes the place of the interstitial.
    is_interstAvailable = false;
    c->load_ad(StartAppClient::AdMode::RewardedVideo, adapters::request_now(placement),
               rewarded_listener_);
}

void AdsStartappAdController::show_rewardad(AdPlacement placement) {
    StartAppClient* c = enabled_client();
    if (!c) return;
    reward_armed_ = true;
    c->show_ad(adapters::request_now(placement), display_listener_);
    is_videoAvailble = false;
}

bool AdsStartappAdController::interstitial_ready() const {
    return !OrvexAds::AD_DisableStartApp && is_interstAvailable;
}

bool AdsStartappAdController::rewarded_ready() const {
    return !OrvexAds::AD_DisableStartApp && is_videoAvailble;
}

void AdsStartappAdController::show_splash(AdPlacement placement) {
    if (StartAppClient* c = enabled_client()) c->show_splash(adapters::request_now(placement));
}
