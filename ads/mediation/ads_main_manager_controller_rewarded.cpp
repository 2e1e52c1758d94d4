// The controller's rewarded-video side: the order walk over placement 4 (one
// pass), the fixed cascades, the StartApp fallback and the reward itself.
//
// A video request is fire and forget: the controller never learns which
// network showed, nor of a video skipped or failed. The only feedback is a
// network calling give_Reward once for a video whose reward was earned.
#include "ads/mediation/ads_main_manager_controller.h"

#include "ads/mediation/controller_steps.h"
#include "ads/mediation/network_tries.h"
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

using mediation_steps::VideoTry;

// Dereferences the lookup result without testing it, so the token must be one that video_try has a
// row for. Tokens that come from configuration go through show_VideoNetworks instead, which tests
// first.
bool tries(std::string_view token) {
    return mediation_steps::try_video(*mediation_steps::video_try(token), kVideo);
}

}  // namespace

void AdsMainManagerController::loadReward_VideoAd() {
    record("First RewardVideo Call");
    // The flag replaces the configured order altogether: the cascade's outcome is not looked at,
    // and Load_BuiltinVideo is not called after it.
    if (OrvexAds::VideoAd_RoundRobin) {
        rewarded_cascade();
        return;
    }
    // One pass; a gap in the positions ends it like the end of the list.
    for (int position = 0;; ++position) {
        // With a list of "fb" and "admob", positions 0 and 1 are tried and position 2 answers
        // "no_namefound", which leads to the StartApp request. A token without a video row counts
        // as a failed try, and the walk continues.
        const std::string token = get_adnetworkname(kVideo, position);
        if (token == kNoNameFound) {
            Load_BuiltinVideo();
            return;
        }
        if (show_VideoNetworks(token)) return;
    }
}

void AdsMainManagerController::rewarded_cascade() {
    // The rows are written out here instead of being looked up with video_try, so a change to the
    // shared rows does not reach this cascade. StartApp has its own turn in the middle of the
    // list, whereas the order walk turns to it only after its last position.
    mediation_steps::try_videos({{"fb", "", "", "", "RewardVideo Facebook"},
                                 {"unityad", "", "", "", "RewardVideo Unity", false},
                                 {"admob", "", "", "", "RewardVideo Admob"},
                                 {"chartboost", "", "", "", "RewardVideo Chartboost"},
                                 {"startapp", "", "", "", "RewardVideo StartApp"},
                                 {"ironsource", "", "", "", "RewardVideo ironsource", false},
                                 {"applovin", "", "", "", "RewardVideo Applovin"}},
                                kVideo);
}

void AdsMainManagerController::removeall_rewardevent() {
    videocomplete.clear();
}

bool AdsMainManagerController::show_VideoNetworks(const std::string& adnetwork_Name) {
    const auto row = mediation_steps::video_try(adnetwork_Name);
    // The row is tested before it is dereferenced, so an unknown token gives false and asks no
    // network.
    return row && mediation_steps::try_video(*row, kVideo);
}

bool AdsMainManagerController::show_netowrk_video_Admob() {
    return tries("admob");
}

bool AdsMainManagerController::show_netowrk_video_FB() {
    return tries("fb");
}

bool AdsMainManagerController::show_netowrk_video_UnityAd() {
    return tries("unityad");
}

bool AdsMainManagerController::show_netowrk_video_Chartboost() {
    return tries("chartboost");
}

bool AdsMainManagerController::show_netowrk_video_IronSource() {
    return tries("ironsource");
}

bool AdsMainManagerController::show_netowrk_video_Applovin() {
    return tries("applovin");
}

void AdsMainManagerController::Load_BuiltinVideo() {
    // The switch suppresses the analytics event along with the load, so with StartApp disabled a
    // used-up order ends without a trace here.
    if (OrvexAds::AD_DisableStartApp) return;
    record("RewardVideo StartApp");
    network("startapp").load_rewarded(kVideo);
}

void AdsMainManagerController::give_Reward() {
    log("Manager Controller Give Reward.");
    record("Video Reward");
    // Subscribers are told before the refill starts, so the reward does not wait on any load
    // request. With no subscriber the log line, the event and the refill still happen.
    if (!videocomplete.empty()) videocomplete.raise();
    Request_RewardedVideoAd();
}

// Only Audience Network, AdMob and AppLovin are ever asked to load here; Unity Ads and ironSource
// are just checked. With nothing ready, all three loads start. With only Unity Ads ready, Audience
// Network is asked and the refill stops there.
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
    // Reached only when Audience Network had nothing ready. A ready video from either of these two
    // networks is enough to leave AdMob and AppLovin alone.
    if (unity.rewarded_ready() || admob.rewarded_ready()) return;
    admob.load_rewarded({});
    if (!network("ironsource").rewarded_ready() && !network("applovin").rewarded_ready())
        network("applovin").load_rewarded({});
}

void AdsMainManagerController::Load_RewardedVideoAd() {
    // Clearing comes first, so a handler subscribed before this call will not hear of the reward;
    // callers have to subscribe after it. loadReward_VideoAd leaves the subscribers in place.
    removeall_rewardevent();
    record("First RewardVideo Call");
    // A separate row because the unasked mark is set by name. It follows the ordinary AdMob row in
    // the list, giving AdMob two consecutive entries.
    VideoTry admob_unasked{"admob"};
    admob_unasked.unasked = true;
    // Differs from rewarded_cascade in more than the extra AdMob row: StartApp comes before AdMob,
    // and Chartboost is left out. A change to one list does not carry over to the other.
    mediation_steps::try_videos({{"fb", "", "", "", "RewardVideo Facebook"},
                                 {"unityad", "", "", "", "RewardVideo Unity", false},
                                 {"startapp", "", "", "", "RewardVideo StartApp"},
                                 {"admob", "", "", "", "RewardVideo Admob", false},
                                 admob_unasked,
                                 {"ironsource", "", "", "", "RewardVideo ironsource", false},
                                 {"applovin", "", "", "", "RewardVideo Applovin"}},
                                kVideo);
}
