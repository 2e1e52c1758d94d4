/*
 * Loads, shows and hides the Unity banner, keeping two separate notions of shown.
 * `unitybannershow` follows the asks made here, while the mediation controller's `is_unitybanner`
 * follows what the client reports.
 */
#include "ads/adapters/unity_ads/unity_banner.h"

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/ad_ids.h"

using ZebAdSdk::AdIDs;

namespace {

void set_unitybanner(bool on) {
    if (AdsMainManagerController::instance) AdsMainManagerController::instance->is_unitybanner = on;
}

}  // namespace

void UnityBanner::before_first_frame() {
    unitybannershow = false;
    // Published on the first frame, not at creation, so banner asks forwarded before then find no
    // banner and do nothing.
    BannerAds_ins = this;
    platform::ads::UnityAdsClient* c = client();
    if (!c) return;
    c->initialize_advertisement(AdIDs::UnityAdID.value_or(""));
}

void UnityBanner::when_destroyed() {
    if (BannerAds_ins == this) BannerAds_ins = nullptr;
}

void UnityBanner::LoadBanner(AdPlacement placement) {
    platform::ads::UnityAdsClient* c = client();
    if (!c) return;
    // A successful load is only logged; a failed one also clears the controller's flag.
    c->load_banner(kBannerPlacement, request(placement),
                   events.lasting_handler([] { log("unityBannerLoad"); }),
                   events.lasting_handler([](const std::string&) {
                       log("unityBannerLoad error");
                       set_unitybanner(false);
                   }));
}

void UnityBanner::ShowUnityBanner(AdPlacement placement) {
    unitybannershow = true;
    start_routine(ShowBannerWhenReady(placement));
}

void UnityBanner::HideBanner() {
    unitybannershow = false;
    if (platform::ads::UnityAdsClient* c = client()) c->hide_banner();
}

engine::Routine UnityBanner::ShowBannerWhenReady(AdPlacement placement) {
    for (;;) {
        platform::ads::UnityAdsClient* c = client();
        if (c && c->is_ready(kBannerPlacement)) break;
        co_await engine::WaitForSeconds{0.5f};
    }
    // The loop ends only with a client present and nothing suspends in between, so the pointer
    // needs no second test here.
    client()->show_banner(kBannerPlacement, request(placement), events.lasting_handler([] {
        log("unityBannerShow");
        set_unitybanner(true);
    }),
                          events.lasting_handler([] { log("unityBannerhide"); }));
}
