// The AdMob adapter's life, its interstitial and its rewarded video.
#include "ads/adapters/admob/ads_manager_main_menu.h"

#include "ads/sdk/ad_ids.h"
#include "ads/sdk/admob_banner_seam.h"
#include "ads/sdk/orvex_ads.h"

using ZebAdSdk::AdIDs;
using ZebAdSdk::OrvexAds;

// Publishes this object in three places: the static instance, the registry's AdMob screen entry
// and the banner seam. when_destroyed takes back each of them, so a new registration here needs
// its counterpart there.
void AdsManagerMainMenu::when_created() {
    instance = this;
    NetworkAdapter::when_created();
    AdNetworkRegistry::set_admob_screen(this);
    ZebAdSdk::AdmobBannerSeam::admob = this;
}

void AdsManagerMainMenu::before_first_frame() {
    // The loaded flags are cleared before the requests because a set flag makes the matching
    // request return at once.
    check_VideoAdmob = false;
    is_admobban_show = false;
    check_interestitialAdmob = false;
    request_rewardvideo();
    // With both chain flags set, the first interstitial request goes straight to the plain
    // identifier, AdmobInterID, and passes over the custom and high ones.
    check1 = true;
    check2 = true;
    Request_AdmobInterestitial();
    request_normal_banner();
}

void AdsManagerMainMenu::when_destroyed() {
    NetworkAdapter::when_destroyed();
    AdNetworkRegistry::clear_admob_screen(this);
    if (ZebAdSdk::AdmobBannerSeam::admob == this) ZebAdSdk::AdmobBannerSeam::admob = nullptr;
    // The rewarded object is borrowed from the library and not destroyed here, so its listener is
    // replaced by an empty one; the old handlers capture this adapter.
    if (rewardBasedVideo) rewardBasedVideo->set_listener({});
    // The pointer is cleared only while it still names this object, so a newer adapter that has
    // taken the place keeps it.
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- interstitial

void AdsManagerMainMenu::Request_AdmobInterestitial(AdPlacement placement) {
    platform::ads::AdmobClient* c = client();
    if (!OrvexAds::AdmobFill || check_interestitialAdmob || !c) return;
    if (InterstitialView) InterstitialView->destroy();
    // check1 clear picks the custom identifier, check1 set with check2 clear the high one, both
    // set the plain one. An identifier that is not set goes to the client as an empty string.
    const AdIDs::Text& id = in_chain(check1, check2, AdIDs::AdmobInter_CustomID,
                                     AdIDs::AdmobInter_HighID, AdIDs::AdmobInterID);
    inter_events_.next();
    // Kept for the failure handler, which asks again for the same placement when it moves along
    // the chain.
    inter_placement_ = placement;
    InterstitialView = c->create_interstitial(id.value_or(""));
    // The listener goes on before the load starts, so no result can arrive without one.
    InterstitialView->set_listener(interstitial_listener());
    InterstitialView->load(request(placement));
}

platform::ads::AdListener AdsManagerMainMenu::interstitial_listener() {
    platform::ads::AdListener l = loaded_flag(
        inter_events_, check_interestitialAdmob,
        [] { log("Interstitial_HandleAdLoaded event received."); },
        [this](const std::string&) {
            // A failed load leads to another request only while next_in_chain reports a further
            // identifier to try; otherwise the chain ends until someone requests again.
            if (next_in_chain(check1, check2)) Request_AdmobInterestitial(inter_placement_);
        });
    l.closed = inter_events_.handler([] { log("Interstitial_HandleAdClosed event received"); });
    l.shown = inter_events_.handler([this] {
        // Opening the ad uses it up, so interstitial_ready() stops offering it.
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

// The mediation's way in. It starts at the plain identifier like request_interestitial, but
// carries the caller's placement instead of the default one.
void AdsManagerMainMenu::load_interstitial(AdPlacement placement) {
    check1 = true;
    check2 = true;
    Request_AdmobInterestitial(placement);
}

void AdsManagerMainMenu::show_interestitial(AdPlacement placement) {
    if (!OrvexAds::AdmobFill) return;
    log("show Admob interestitial");
    if (!check_interestitialAdmob || !InterstitialView) return;
    InterstitialView->show(request(placement));
    check1 = true;
    // Must be cleared before the request below, which returns without loading while the flag is
    // set.
    check_interestitialAdmob = false;
    check2 = true;
    // The object just shown goes at once; its screen stays until the player closes it.
    Request_AdmobInterestitial();
}

// ---------------------------------------------------------------- rewarded video

void AdsManagerMainMenu::request_rewardvideo(AdPlacement placement) {
    platform::ads::AdmobClient* c = client();
    if (!OrvexAds::AdmobFill || check_VideoAdmob || !c) return;
    // The library has a single rewarded object, so it is fetched and given its listener once and
    // then reused for each later load.
    if (!rewardBasedVideo) {
        rewardBasedVideo = &c->rewarded_video();
        rewardBasedVideo->set_listener(rewarded_listener());
    }
    rewardBasedVideo->load(request(placement), AdIDs::AdmobVideoID.value_or(""));
}

platform::ads::AdListener AdsManagerMainMenu::rewarded_listener() {
    // A failed video is only logged: unlike the interstitial there is one identifier and no chain,
    // so the next attempt waits for another request_rewardvideo.
    platform::ads::AdListener l = loaded_flag(
        video_events_, check_VideoAdmob, [] { log("onvideo load"); },
        [](const std::string&) { log("onvideo failedtoload"); });
    l.shown = video_events_.handler([] { log("onvideo adopened"); });
    l.rewarded = video_events_.handler([this] { pay_reward("onvideo give reward"); });
    return l;
}

void AdsManagerMainMenu::showrewardvideo(AdPlacement placement) {
    if (!OrvexAds::AdmobFill) return;
    // The lambda uses rewardBasedVideo without a check of its own and relies on the condition,
    // which is false while the pointer is null.
    show_rewarded_if(getisrewardvideoavailable(), [&] {
        rewardBasedVideo->show(request(placement));
        // Lets the next request_rewardvideo pass its guard; no new video is requested here.
        check_VideoAdmob = false;
    });
}

bool AdsManagerMainMenu::getisrewardvideoavailable() const {
    return rewardBasedVideo && rewardBasedVideo->is_loaded();
}
