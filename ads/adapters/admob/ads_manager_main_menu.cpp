// The AdMob adapter's life, its interstitial and its rewarded video.
#include "ads/adapters/admob/ads_manager_main_menu.h"

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/controller_steps.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/ad_request_now.h"
#include "ads/sdk/admob_banner_seam.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"

using ZebAdSdk::AdIDs;
using ZebAdSdk::OrvexAds;

namespace {

using mediation_steps::log;

}  // namespace

platform::ads::AdmobClient* AdsManagerMainMenu::client() const {
    return services().ads.admob;
}

void AdsManagerMainMenu::when_created() {
    instance = this;
    keep_alive(object());
    AdNetworkRegistry::add("admob", *this);
    AdNetworkRegistry::set_admob_screen(this);
    ZebAdSdk::AdmobBannerSeam::admob = this;
    if (auto* c = client()) c->set_consent(adapters::stored_consent());
}

void AdsManagerMainMenu::before_first_frame() {
    check_VideoAdmob = false;
    is_admobban_show = false;
    check_interestitialAdmob = false;
    request_rewardvideo();
    check1 = true;
    check2 = true;
    Request_AdmobInterestitial();
    request_normal_banner();
}

void AdsManagerMainMenu::when_destroyed() {
    AdNetworkRegistry::remove("admob", *this);
    AdNetworkRegistry::clear_admob_screen(this);
    if (ZebAdSdk::AdmobBannerSeam::admob == this) ZebAdSdk::AdmobBannerSeam::admob = nullptr;
    if (rewardBasedVideo) rewardBasedVideo->set_listener({});
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- interstitial

void AdsManagerMainMenu::Request_AdmobInterestitial(AdPlacement placement) {
    platform::ads::AdmobClient* c = client();
    if (!OrvexAds::AdmobFill || check_interestitialAdmob || !c) return;
    if (InterstitialView) InterstitialView->destroy();
    const AdIDs::Text& id = !check1   ? AdIDs::AdmobInter_CustomID
                            : !check2 ? AdIDs::AdmobInter_HighID
                                      : AdIDs::AdmobInterID;
    inter_events_.next();
    inter_placement_ = placement;
    InterstitialView = c->create_interstitial(id.value_or(""));
    InterstitialView->set_listener(interstitial_listener());
    InterstitialView->load(adapters::request_now(placement));
}

platform::ads::AdListener AdsManagerMainMenu::interstitial_listener() {
    platform::ads::AdListener l;
    l.closed = inter_events_.handler([] { log("Interstitial_HandleAdClosed event received"); });
    l.failed = inter_events_.handler([this](const std::string&) {
        check_interestitialAdmob = false;
        if (!check1) {
            check1 = true;
        } else if (!check2) {
            check2 = true;
        } else {
            return;
        }
        Request_AdmobInterestitial(inter_placement_);
    });
    l.loaded = inter_events_.handler([this] {
        check_interestitialAdmob = true;
        log("Interstitial_HandleAdLoaded event received.");
    });
    l.shown = inter_events_.handler([this] {
        check_interestitialAdmob = false;
        log("Interestital_HandleAdClosing event received");
    });
    l.left_application =
        inter_events_.handler([] { log("Interstitial_HandleAdLeftApplication event received"); });
    return l;
}

void AdsManagerMainMenu::request_interestitial() {
    check1 = true;
    check2 = true;
    Request_AdmobInterestitial();
}

void AdsManagerMainMenu::load_interstitial(AdPlacement placement) {
    check1 = true;
    check2 = true;
    Request_AdmobInterestitial(placement);
}

void AdsManagerMainMenu::show_interestitial(AdPlacement placement) {
    if (!OrvexAds::AdmobFill) return;
    log("show Admob interestitial");
    if (!check_interestitialAdmob || !InterstitialView) return;
    InterstitialView->show(adapters::request_now(placement));
    check1 = true;
    check_interestitialAdmob = false;
    check2 = true;
    // The object just shown goes at once; its screen stays until the player closes it.
    Request_AdmobInterestitial();
}

// ---------------------------------------------------------------- rewarded video

void AdsManagerMainMenu::request_rewardvideo(AdPlacement placement) {
    platform::ads::AdmobClient* c = client();
    if (!OrvexAds::AdmobFill || check_VideoAdmob || !c) return;
    if (!rewardBasedVideo) {
        rewardBasedVideo = &c->rewarded_video();
        rewardBasedVideo->set_listener(rewarded_listener());
    }
    rewardBasedVideo->load(adapters::request_now(placement), AdIDs::AdmobVideoID.value_or(""));
}

platform::ads::AdListener AdsManagerMainMenu::rewarded_listener() {
    platform::ads::AdListener l;
    l.loaded = video_events_.handler([this] {
        log("onvideo load");
        check_VideoAdmob = true;
    });
    l.failed = video_events_.handler([this](const std::string&) {
        log("onvideo failedtoload");
        check_VideoAdmob = false;
    });
    l.shown = video_events_.handler([] { log("onvideo adopened"); });
    // One reward per show, however often the library repeats the event.
    l.rewarded = video_events_.handler([this] {
        if (!reward_armed_) return;
        reward_armed_ = false;
        log("onvideo give reward");
        if (AdsMainManagerController::instance) AdsMainManagerController::instance->give_Reward();
    });
    return l;
}

void AdsManagerMainMenu::showrewardvideo(AdPlacement placement) {
    if (!OrvexAds::AdmobFill || !getisrewardvideoavailable()) return;
    reward_armed_ = true;
    rewardBasedVideo->show(adapters::request_now(placement));
    check_VideoAdmob = false;
}

bool AdsManagerMainMenu::getisrewardvideoavailable() const {
    return rewardBasedVideo && rewardBasedVideo->is_loaded();
}
