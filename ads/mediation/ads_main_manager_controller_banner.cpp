// The controller's banner side, the splash interstitial and the native-ad
// placement lookup.
#include "ads/mediation/ads_main_manager_controller.h"

#include "ads/mediation/controller_steps.h"
#include "ads/sdk/analytics_event.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/runtime.h"

using ZebAdSdk::OrvexAds;

namespace {

// Values of ban_attempt; 1 has no step, so a request that finds it there starts over at AdMob.
constexpr int kAdmobStep = 0;
constexpr int kAudienceNetworkStep = 2;
constexpr int kAppLovinStep = 3;

using mediation_steps::log;
using mediation_steps::network;
using mediation_steps::record;

}  // namespace

// Asks at most one network to show per call, either by walking the configured order from position
// 0 or by following ban_attempt, which carries the rotation from one request to the next. The
// check up front keeps a second banner from being stacked on one already shown.
void AdsMainManagerController::Load_Banner_Ad() {
    if (network("applovin").banner_shown() || network("admob").banner_shown() ||
        network("fb").banner_shown())
        return;
    log("No Banner Showing Calling Banner");
    record("First Banner");
    if (!OrvexAds::BannerAd_RoundRobin) {
        for (int position = 0;; ++position) {
            const std::string token = get_adnetworkname(placement_id::kBanner, position);
            if (token == kNoNameFound) {
                Load_Buitin_Banner();
                return;
            }
            if (show_bannerNetworks(token)) return;
        }
    }
    // The rotation goes AdMob, Audience Network, AppLovin and round again; a
    // failed step starts a load so that the next request can show it.
    if (ban_attempt == kAudienceNetworkStep) {
        // Showing leaves ban_attempt at 2, so the next request asks Audience Network again.
        if (is_facebookbaner) {
            record("ADShow Banner Facebook");
            network("fb").show_banner(placement_id::kBanner);
            return;
        }
        // There is no return here, so AppLovin is tried in the same call. With nothing ready and
        // ban_attempt at 0, the first request loads AdMob and sets 2; the second loads Audience
        // Network, passes through 3, sets 0 and ends in the fallback.
        ban_attempt = kAppLovinStep;
        network("fb").load_banner(placement_id::kBanner);
    }
    if (ban_attempt == kAppLovinStep) {
        // Set before the readiness check, so AdMob comes next whether or not AppLovin shows.
        ban_attempt = kAdmobStep;
        if (is_ApLovinbaner) {
            record("ADShow Banner applovin");
            network("applovin").show_banner(placement_id::kBanner);
            return;
        }
        Load_Buitin_Banner();
        return;
    }
    // Step 0, and any value no step is defined for.
    ban_attempt = kAdmobStep;
    if (is_admobbaner) {
        record("ADShow Banner Admob");
        network("admob").show_banner(placement_id::kBanner);
        return;
    }
    network("admob").load_banner(placement_id::kBanner);
    // This request ends without a banner or the fallback; the next one starts at Audience Network
    // even if AdMob has loaded by then.
    ban_attempt = kAudienceNetworkStep;
}

// True means a show was asked for and ends the walk; an unlisted token gives false, like a network
// that is not ready, so the walk moves to the next position.
bool AdsMainManagerController::show_bannerNetworks(const std::string& adnetwork_Name) {
    if (adnetwork_Name == "admob") {
        log("show admob network");
        return show_netowrk_banner_Admob();
    }
    if (adnetwork_Name == "fb") return show_netowrk_banner_FB();
    if (adnetwork_Name == "applovin") return show_netowrk_banner_ApLovin();
    return false;
}

bool AdsMainManagerController::show_netowrk_banner_Admob() {
    log("admob banner called");
    AdNetworkEntry& admob = network("admob");
    if (is_admobbaner) {
        record("ADShow Banner Admob");
        admob.show_banner(placement_id::kBanner);
        return true;
    }
    admob.load_banner(placement_id::kBanner);
    return false;
}

bool AdsMainManagerController::show_netowrk_banner_FB() {
    log("fb banner called");
    AdNetworkEntry& fb = network("fb");
    if (is_facebookbaner) {
        record("ADShow Banner Facebook");
        fb.show_banner(placement_id::kBanner);
        return true;
    }
    fb.load_banner(placement_id::kBanner);
    return false;
}

bool AdsMainManagerController::show_netowrk_banner_ApLovin() {
    // No load is started here, unlike in the AdMob and Audience Network steps.
    if (!is_ApLovinbaner) return false;
    record("ADShow Banner Aplovin");
    network("applovin").show_banner(placement_id::kBanner);
    return true;
}

bool AdsMainManagerController::show_netowrk_banner_Unity() {
    log("unity banner");
    AdNetworkEntry& unity = network("unityad");
    if (is_unitybanner) {
        record("ADShow Banner unity");
        unity.show_banner(placement_id::kBanner);
        return true;
    }
    unity.load_banner(placement_id::kBanner);
    return false;
}

void AdsMainManagerController::Load_Buitin_Banner() {
    if (!OrvexAds::AD_DisableStartApp) record("NotATALL Banner");
}

void AdsMainManagerController::hide_Banner() {
    network("admob").hide_banner();
    AdNetworkEntry& fb = network("fb");
    if (is_facebookbaner && fb.banner_shown()) fb.hide_banner();
    network("applovin").hide_banner();
}

void AdsMainManagerController::Load_Splash_Ad() {
    // start() replaces the whole trace, so it must run before the walk or it would wipe the steps
    // recorded there.
    last_trace.start(placement_id::name(placement_id::kSplash), false);
    order_walk(placement_id::kSplash);
}

std::string AdsMainManagerController::Get_Native_Priority(const std::string& tag) const {
    log("********************************** tag " + tag);
    // A tag matching neither comparison below, even "Panel", keeps the loading placement.
    int mp_id = placement_id::kNativeLoading;
    if (tag == "Splash") mp_id = placement_id::kNativeSplash;
    if (tag == "Panal") mp_id = placement_id::kNativePanel;
    std::string token = get_adnetworkname(mp_id, 0);
    log("**********************************" + token);
    return token;
}
