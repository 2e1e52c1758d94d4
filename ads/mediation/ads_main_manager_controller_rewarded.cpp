// The controller's rewarded-video side: the order walk over placement 4 (one
// pass), the fixed cascades, the StartApp fallback and the reward itself.
//
// A video request is fire and forget: the controller never learns which
// network showed, nor of a video skipped or failed. The only feedback is a
// network calling give_Reward once for a video whose reward was earned.
#include "ads/mediation/ads_main_manager_controller.h"

#include "ads/mediation/controller_steps.h"
#include "ads/sdk/analytics_event.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/runtime.h"

using ZebAdSdk::OrvexAds;

namespace {

constexpr int kVideo = placement_id::kRewardedVideo;

using mediation_steps::log;
using mediation_steps::network;
using mediation_steps::record;

const char* truth(bool b) {
    return b ? "True" : "False";
}

/// Shows the network's video when it has one; otherwise starts its load when `load` is set.
bool show_or_load(const char* token, const char* event, bool load) {
    AdNetworkEntry& n = network(token);
    if (n.rewarded_ready()) {
        record(event);
        n.show_rewarded(kVideo);
        return true;
    }
    if (load) n.load_rewarded(kVideo);
    return false;
}

}  // namespace

void AdsMainManagerController::loadReward_VideoAd() {
    record("First RewardVideo Call");
    if (OrvexAds::VideoAd_RoundRobin) {
        rewarded_cascade();
        return;
    }
    // One pass; a gap in the positions ends it like the end of the list.
    for (int position = 0;; ++position) {
        const std::string token = get_adnetworkname(kVideo, position);
        if (token == kNoNameFound) {
            Load_BuiltinVideo();
            return;
        }
        if (show_VideoNetworks(token)) return;
    }
}

void AdsMainManagerController::rewarded_cascade() {
    if (show_or_load("fb", "RewardVideo Facebook", true)) return;
    if (show_or_load("unityad", "RewardVideo Unity", false)) return;
    if (show_or_load("admob", "RewardVideo Admob", true)) return;
    if (show_or_load("chartboost", "RewardVideo Chartboost", true)) return;
    if (show_or_load("startapp", "RewardVideo StartApp", true)) return;
    if (show_or_load("ironsource", "RewardVideo ironsource", false)) return;
    show_or_load("applovin", "RewardVideo Applovin", true);
}

void AdsMainManagerController::removeall_rewardevent() {
    videocomplete.clear();
}

bool AdsMainManagerController::show_VideoNetworks(const std::string& adnetwork_Name) {
    if (adnetwork_Name == "admob") return show_netowrk_video_Admob();
    if (adnetwork_Name == "fb") return show_netowrk_video_FB();
    if (adnetwork_Name == "unityad") return show_netowrk_video_UnityAd();
    if (adnetwork_Name == "chartboost") return show_netowrk_video_Chartboost();
    if (adnetwork_Name == "ironsource") return show_netowrk_video_IronSource();
    if (adnetwork_Name == "applovin") return show_netowrk_video_Applovin();
    return false;
}

bool AdsMainManagerController::show_netowrk_video_Admob() {
    return show_or_load("admob", "RewardVideo Admob", true);
}

bool AdsMainManagerController::show_netowrk_video_FB() {
    return show_or_load("fb", "RewardVideo Facebook", true);
}

bool AdsMainManagerController::show_netowrk_video_UnityAd() {
    return show_or_load("unityad", "RewardVideo Unity", false);
}

bool AdsMainManagerController::show_netowrk_video_Chartboost() {
    // The same event name as the Chartboost interstitial.
    return show_or_load("chartboost", "ADShow Chartboost", true);
}

bool AdsMainManagerController::show_netowrk_video_IronSource() {
    log("show_netowrk_video_IronSource");
    AdNetworkEntry& ironsource = network("ironsource");
    if (!ironsource.rewarded_ready()) {
        log("NotAvailable");
        return false;
    }
    log("isRewardedVideoAvailable");
    record("RewardVideo ironsource");
    ironsource.show_rewarded(kVideo);
    return true;
}

bool AdsMainManagerController::show_netowrk_video_Applovin() {
    return show_or_load("applovin", "RewardVideo Applovin", true);
}

void AdsMainManagerController::Load_BuiltinVideo() {
    if (OrvexAds::AD_DisableStartApp) return;
    record("RewardVideo StartApp");
    network("startapp").load_rewarded(kVideo);
}

void AdsMainManagerController::give_Reward() {
    log("Manager Controller Give Reward.");
    record("Video Reward");
    if (!videocomplete.empty()) videocomplete.raise();
    Request_RewardedVideoAd();
}

void AdsMainManagerController::Request_RewardedVideoAd() {
    AdNetworkEntry& fb = network("fb");
    AdNetworkEntry& unity = network("unityad");
    AdNetworkEntry& admob = network("admob");
    log(std::string("fb-") + truth(fb.rewarded_ready()) + "Un-" + truth(unity.rewarded_ready()) +
        "St-" + truth(network("startapp").rewarded_ready()) + "Ad-" +
        truth(admob.rewarded_ready()) + "Mp-irs" + truth(network("ironsource").rewarded_ready()));
    // Each refill step ends the refill when its network is ready.
    if (fb.rewarded_ready()) return;
    fb.load_rewarded({});
    if (unity.rewarded_ready() || admob.rewarded_ready()) return;
    admob.load_rewarded({});
    if (!network("ironsource").rewarded_ready() && !network("applovin").rewarded_ready())
        network("applovin").load_rewarded({});
}

void AdsMainManagerController::Load_RewardedVideoAd() {
    removeall_rewardevent();
    record("First RewardVideo Call");
    if (show_or_load("fb", "RewardVideo Facebook", true)) return;
    if (show_or_load("unityad", "RewardVideo Unity", false)) return;
    if (show_or_load("startapp", "RewardVideo StartApp", true)) return;
    if (show_or_load("admob", "RewardVideo Admob", false)) return;
    // Asked to show without a video: the adapter shows only what its client library itself
    // reports loaded, and the cascade goes on.
    network("admob").show_rewarded(kVideo);
    if (show_or_load("ironsource", "RewardVideo ironsource", false)) return;
    show_or_load("applovin", "RewardVideo Applovin", true);
}
