/*
 * Serves every Chartboost location from two ads, an interstitial and a rewarded video, both made
 * by `create`. Until then the queries answer false and loads and shows do nothing. Closing either
 * ad loads it again if auto-caching is on, and a completed video is reported to every subscriber.
 */
#include "host/ads/simulated_clients.h"

namespace host::ads {

void SimulatedChartboost::create(const std::string& app_id, const std::string&) {
    // A repeated call changes nothing: the first app id and its two ads stay.
    if (interstitial_) return;
    interstitial_ = sim_.create(Network::Chartboost, AdFormat::Interstitial, app_id);
    rewarded_ = sim_.create(Network::Chartboost, AdFormat::Rewarded, app_id);
    for (AdSimulation::AdId ad : {interstitial_, rewarded_}) {
        AdListener listener;
        listener.closed = [this, ad] {
            if (auto_cache_) cache(ad, sim_.own_request(Network::Chartboost));
        };
        if (ad == rewarded_)
            listener.rewarded = [this] {
                // Copied: a handler may unsubscribe while it runs.
                auto handlers = completed_;
                // Subscribers hear the default location, whichever one the show named, and a
                // reward of 10. A handler removed during the loop is still called in this round.
                for (auto& [key, handler] : handlers) handler(kDefaultLocation, kReward);
            };
        sim_.set_listener(ad, std::move(listener));
    }
}

void SimulatedChartboost::cache(AdSimulation::AdId ad, const AdRequest& request) {
    auto s = sim_.state(ad);
    // A running load or a ready ad is left as it is, so repeated cache calls are cheap. An id of 0
    // means `create` has not run.
    if (ad && s != AdSimulation::State::Loading && s != AdSimulation::State::Loaded)
        sim_.load(ad, request);
}

bool SimulatedChartboost::has_interstitial(const std::string&) const {
    return interstitial_ && sim_.state(interstitial_) == AdSimulation::State::Loaded;
}

void SimulatedChartboost::cache_interstitial(const std::string&, const AdRequest& request) {
    cache(interstitial_, request);
}

void SimulatedChartboost::show_interstitial(const std::string&, const AdRequest& request) {
    if (interstitial_) sim_.show(interstitial_, request);
}

bool SimulatedChartboost::has_rewarded_video(const std::string&) const {
    return rewarded_ && sim_.state(rewarded_) == AdSimulation::State::Loaded;
}

void SimulatedChartboost::cache_rewarded_video(const std::string&, const AdRequest& request) {
    cache(rewarded_, request);
}

void SimulatedChartboost::show_rewarded_video(const std::string&, const AdRequest& request) {
    if (rewarded_) sim_.show(rewarded_, request);
}

int SimulatedChartboost::subscribe_rewarded_video_completed(RewardHandler handler) {
    completed_[next_key_] = std::move(handler);
    // Keys count up from 1 and are not reused: after 1 is removed the next subscriber still gets
    // 2, so an old key cannot remove a newer handler.
    return next_key_++;
}

}  // namespace host::ads
