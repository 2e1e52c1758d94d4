// The controller's banner side, the splash interstitial and the native-ad
// placement lookup.
#include "ads/mediation/ads_main_manager_controller.h"

#include "ads/mediation/controller_steps.h"
#include "ads/sdk/analytics_event.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/runtime.h"

using ZebAdSdk::OrvexAds;

namespace {

// Step numbers held in ban_attempt for the round-robin banner order. No step is numbered 1, so a
// counter standing at 1 is handled as the AdMob step, like any other value besides 2 and 3.
constexpr int kAdmobStep = 0;
constexpr int kAudienceNetworkStep = 2;
constexpr int kAppLovinStep = 3;

using mediation_steps::log;
using mediation_steps::network;
using mediation_steps::record;

}  // namespace

// Positions matter: the show_netowrk_banner_* methods pick their row by index, 0 to 3, so
// reordering the rows would make them try the wrong network. The last two booleans default to
// true. AppLovin turns off the load on a miss, and Unity Ads turns off its place in the configured
// order, leaving only its own method to reach it.
const AdsMainManagerController::BannerTry AdsMainManagerController::kBanners[4] = {
    {"admob", "show admob network", "admob banner called", &AdsMainManagerController::is_admobbaner,
     "ADShow Banner Admob"},
    {"fb", "", "fb banner called", &AdsMainManagerController::is_facebookbaner,
     "ADShow Banner Facebook"},
    {"applovin", "", "", &AdsMainManagerController::is_ApLovinbaner, "ADShow Banner Aplovin",
     false},
    {"unityad", "", "unity banner", &AdsMainManagerController::is_unitybanner,
     "ADShow Banner unity", true, false},
};

void AdsMainManagerController::Load_Banner_Ad() {
    if (network("applovin").banner_shown() || network("admob").banner_shown() ||
        network("fb").banner_shown())
        return;
    log("No Banner Showing Calling Banner");
    record("First Banner");
    if (!OrvexAds::BannerAd_RoundRobin) {
        // The loop has no upper bound of its own. It ends on the first network that shows or on
        // the "no_namefound" answer, so the lookup has to give that answer past the last position.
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
        // A successful show leaves ban_attempt at 2, so the next request starts with this network
        // again. On a miss the code falls through, and AppLovin gets its turn within the same
        // call.
        if (is_facebookbaner) {
            record("ADShow Banner Facebook");
            network("fb").show_banner(placement_id::kBanner);
            return;
        }
        ban_attempt = kAppLovinStep;
        network("fb").load_banner(placement_id::kBanner);
    }
    if (ban_attempt == kAppLovinStep) {
        // The step goes back to 0 before the flag is read, so AppLovin gets one turn per round
        // whether or not it shows. A miss here starts no load.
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
    // Nothing is shown on this path. With no banner loaded anywhere, the first call loads AdMob
    // and sets step 2, the second loads Audience Network, passes AppLovin and ends in the fallback
    // at step 0, and the third is back at AdMob.
    ban_attempt = kAudienceNetworkStep;
}

bool AdsMainManagerController::show_bannerNetworks(const std::string& adnetwork_Name) {
    for (const BannerTry& row : kBanners) {
        // A row outside the order is skipped like an unknown token, so the result is false and the
        // caller's walk moves on to its next position.
        if (row.token != adnetwork_Name || !row.in_order) continue;
        if (!row.announced.empty()) log(row.announced);
        return banner_try(row);
    }
    return false;
}

bool AdsMainManagerController::banner_try(const BannerTry& row) {
    if (!row.called.empty()) log(row.called);
    AdNetworkEntry& net = network(row.token);
    // The row holds a pointer to one of the controller's flags. That flag decides, not the
    // registry entry, so it has to be kept in step with what the network has loaded.
    if (this->*row.loaded) {
        record(row.shown_event);
        net.show_banner(placement_id::kBanner);
        return true;
    }
    if (row.loads) net.load_banner(placement_id::kBanner);
    return false;
}

bool AdsMainManagerController::show_netowrk_banner_Admob() {
    return banner_try(kBanners[0]);
}

bool AdsMainManagerController::show_netowrk_banner_FB() {
    return banner_try(kBanners[1]);
}

bool AdsMainManagerController::show_netowrk_banner_ApLovin() {
    return banner_try(kBanners[2]);
}

bool AdsMainManagerController::show_netowrk_banner_Unity() {
    return banner_try(kBanners[3]);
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
    // Starting the trace replaces the whole previous record, so it has to happen before the walk.
    last_trace.start(placement_id::name(placement_id::kSplash), false);
    order_walk(placement_id::kSplash);
}

std::string AdsMainManagerController::Get_Native_Priority(const std::string& tag) const {
    log("********************************** tag " + tag);
    int mp_id = placement_id::kNativeLoading;
    // Both comparisons are exact and case-sensitive. "Splash" gives placement 6 and "Panal"
    // placement 7, while any other tag, an empty one included, keeps the loading placement 5. A
    // placement without a list returns "no_namefound", which callers must expect.
    if (tag == "Splash") mp_id = placement_id::kNativeSplash;
    if (tag == "Panal") mp_id = placement_id::kNativePanel;
    std::string token = get_adnetworkname(mp_id, 0);
    log("**********************************" + token);
    return token;
}
