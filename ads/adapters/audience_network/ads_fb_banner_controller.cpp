/*
 * Loads, places and disposes of one Audience Network banner view. The view lives here, but whether
 * it has loaded is kept on the mediation controller, written by the load handlers and read before
 * showing or destroying. The usual round is load, show, destroy, then load again, since destroying
 * clears the loaded state that would otherwise stop loadbanner.
 */
#include "ads/adapters/audience_network/ads_fb_banner_controller.h"

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/ads_utils.h"
#include "ads/sdk/ad_ids.h"

using ZebAdSdk::AdIDs;

// With no controller this reads as not loaded, so showBanner and DestroyBanner do nothing and
// loadbanner goes on to load.
bool AdsFB_BannerController::loaded() {
    return AdsMainManagerController::instance &&
           AdsMainManagerController::instance->is_facebookbaner;
}

void AdsFB_BannerController::set_loaded(bool value) {
    if (AdsMainManagerController::instance)
        AdsMainManagerController::instance->is_facebookbaner = value;
}

void AdsFB_BannerController::when_created() {
    instance = this;
    NetworkPart::when_created();
}

void AdsFB_BannerController::before_first_frame() {
    is_fb_bannershow = false;
    LoadBanner();
}

void AdsFB_BannerController::when_destroyed() {
    if (adView) adView->dispose();
    adView.reset();
    if (instance == this) instance = nullptr;
}

void AdsFB_BannerController::LoadBanner(AdPlacement placement) {
    platform::ads::AudienceNetworkClient* c = client();
    if (!c) return;
    events.next();
    adView = c->create_banner_view(AdIDs::FBBannerID.value_or(""));
    adView->register_owner(object());
    platform::ads::AdListener l;
    l.loaded = events.handler([] {
        log("Ad view loaded.");
        set_loaded(true);
    });
    l.failed = events.handler([](const std::string& error) {
        set_loaded(false);
        log("Ad view failed to load with error: " + error);
    });
    l.shown = events.handler([] { log("Ad view logged impression."); });
    l.clicked = events.handler([] {
        log("Ad view clicked.");
        // A click on this banner also hides AdMob's smart banner, reached through the registry and
        // not through the adapter class.
        AdNetworkRegistry::admob_screen().hidebanner();
    });
    adView->set_listener(std::move(l));
    adView->load(request(placement));
}

void AdsFB_BannerController::loadbanner(AdPlacement placement) {
    if (!loaded()) LoadBanner(placement);
}

void AdsFB_BannerController::showBanner(AdPlacement placement) {
    if (!loaded() || !adView) return;
    log("Showing facebook banner ad");
    is_fb_bannershow = true;
    float y = 0;
    if (AdsUtils::BannerPos == "bottom") {
        // The view is placed by its top edge in dp, so its height is taken off the screen's. If
        // 720 pixels come to 360 dp and the view is 50 high, y is 310; at the top y stays 0.
        y = client()->device_pixels_to_dp(kScreenHeightPixels) - platform::ads::FbAdView::kHeight;
    } else if (AdsUtils::BannerPos != "top") {
        return;
    }
    adView->show(0, y, request(placement));
}

void AdsFB_BannerController::DestroyBanner() {
    // A view that is still loading is left alone, because the loaded state is not yet set.
    if (!adView || !loaded()) return;
    is_fb_bannershow = false;
    set_loaded(false);
    adView->dispose();
    adView.reset();
    events.next();
}
