/*
 * Turns a network token into a row describing how to try it, and carries out one such row as an
 * interstitial or rewarded-video attempt. A lookup searches the fixed table first and falls back
 * to the platform's network list, where a network qualifies only if its ordered formats include
 * the one asked for. A try then finds the network's registry entry by the row's token, checks
 * readiness, and shows or loads. Its result steers the walk: true ends it, false lets the next
 * network have its turn.
 */
#include "ads/mediation/network_tries.h"

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/controller_steps.h"
#include "platform/ads/ad_networks.h"

namespace mediation_steps {
namespace {

const InterstitialTry kInterstitials[] = {
    {"admob", "", "Admob Func Called . . . . .", "", "", "ADShow Admob"},
    {"fb", "", "facebook Func Called . . . . .", "", "", "ADShow Facebook"},
    {"unityad", "", "unity Func Called . . . . .", "", "", "ADShow UnityAD", false},
    {"chartboost", "Showing chartboost", "In Showing chartboost Fun", " Available chartboost",
     " cache chartboost", "ADShow Chartboost"},
    {"ironsource", "", "show_netowrkIronSource", "IronSource sInterstitialReady",
     "IronSource loadInterstitial", "ADShow ironsource"},
    {"applovin", "", "applovin Func Called . . . . .", "", "", "ADShow Aplovin"},
    {"startapp", "", "show_startapp Func Called . . . . .", "", "", "ADShow StartApp", true, true},
};

const VideoTry kVideos[] = {
    {"admob", "", "", "", "RewardVideo Admob"},
    {"fb", "", "", "", "RewardVideo Facebook"},
    {"unityad", "", "", "", "RewardVideo Unity", false},
    // The same event name as the Chartboost interstitial.
    {"chartboost", "", "", "", "ADShow Chartboost"},
    {"ironsource", "show_netowrk_video_IronSource", "NotAvailable", "isRewardedVideoAvailable",
     "RewardVideo ironsource", false},
    {"applovin", "", "", "", "RewardVideo Applovin"},
};

template <class Row, std::size_t N>
const Row* shipped(const Row (&rows)[N], std::string_view token) {
    // Returns a pointer into a static table, so the row outlives the call; an unknown token gives
    // null.
    for (const Row& r : rows)
        if (r.token == token) return &r;
    return nullptr;
}

void log_if(const std::string& line) {
    if (!line.empty()) log(line);
}

MediationTrace& trace() {
    return AdsMainManagerController::last_trace;
}

}  // namespace

std::optional<InterstitialTry> interstitial_try(std::string_view token) {
    // A table row wins before the network list is consulted, so its lines and event name hold
    // whatever the list says about that network.
    if (const InterstitialTry* row = shipped(kInterstitials, token)) return *row;
    const platform::ads::AdNetworkInfo* n = platform::ads::find_ad_network(token);
    if (!n || !n->ordered.has(platform::ads::AdFormat::Interstitial)) return std::nullopt;
    InterstitialTry row;
    row.token = n->token;
    // The other fields keep their defaults: nothing is logged and a network that is not ready is
    // asked to load. A display name of "Foo" gives the event "ADShow Foo".
    row.shown_event = "ADShow " + n->display_name;
    return row;
}

std::optional<VideoTry> video_try(std::string_view token) {
    if (const VideoTry* row = shipped(kVideos, token)) return *row;
    const platform::ads::AdNetworkInfo* n = platform::ads::find_ad_network(token);
    if (!n || !n->ordered.has(platform::ads::AdFormat::Rewarded)) return std::nullopt;
    VideoTry row;
    row.token = n->token;
    row.shown_event = "RewardVideo " + n->display_name;
    return row;
}

bool try_interstitial(const InterstitialTry& row, AdPlacement placement) {
    log_if(row.called);
    AdNetworkEntry& net = network(row.token);
    if (net.interstitial_ready()) {
        log_if(row.available);
        // The trace and the event are written before the show call, so they come ahead of anything
        // the network does while showing.
        trace().tried(row.token, true, false, true);
        record(row.shown_event);
        net.show_interstitial(placement);
        return true;
    }
    trace().tried(row.token, false, row.loads, false);
    // With `loads` off, as in the Unity row, the try ends here without a request.
    if (!row.loads) return false;
    log_if(row.asking);
    net.load_interstitial(placement);
    return false;
}

bool try_video(const VideoTry& row, AdPlacement placement) {
    log_if(row.called);
    AdNetworkEntry& net = network(row.token);
    // No readiness check and no event here: false is returned even though a show was requested, so
    // a cascade continues with its next row.
    if (row.unasked) {
        net.show_rewarded(placement);
        return false;
    }
    if (!net.rewarded_ready()) {
        log_if(row.unavailable);
        // The load can only serve a later try; this one reports false whether or not it asks.
        if (row.loads) net.load_rewarded(placement);
        return false;
    }
    log_if(row.available);
    record(row.shown_event);
    net.show_rewarded(placement);
    return true;
}

bool try_videos(std::initializer_list<VideoTry> cascade, AdPlacement placement) {
    // Order is priority: rows after the first success are not touched, and an empty cascade gives
    // false.
    for (const VideoTry& row : cascade)
        if (try_video(row, placement)) return true;
    return false;
}

}  // namespace mediation_steps
