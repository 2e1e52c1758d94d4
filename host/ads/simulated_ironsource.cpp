/*
 * Keeps rewarded videos coming without being asked, while interstitials load only on request.
 * `init` creates both ads and starts the first rewarded load; after that a close starts the next
 * load at once and a failure starts one after a delay. Before `init` the queries answer false and
 * loads and shows do nothing.
 */
#include "host/ads/simulated_clients.h"

namespace host::ads {

void SimulatedIronSource::init(const std::string& app_key) {
    // A second round would make new ads and start a second chain of reloads.
    if (interstitial_) return;
    interstitial_ = sim_.create(Network::IronSource, AdFormat::Interstitial, app_key);
    rewarded_ = sim_.create(Network::IronSource, AdFormat::Rewarded, app_key);
    AdListener listener;
    listener.failed = [this](const std::string&) {
        sim_.call_later(kRetrySeconds, [this] { load_rewarded(); });
    };
    listener.closed = [this] { load_rewarded(); };
    listener.rewarded = [this] {
        if (on_rewarded_) on_rewarded_();
    };
    // Set before the first load, so no result is missed. The interstitial has no listener; callers
    // poll is_interstitial_ready.
    sim_.set_listener(rewarded_, std::move(listener));
    load_rewarded();
}

void SimulatedIronSource::load_rewarded() {
    // The request is built anew for each load, so a retry follows a choice the player has changed
    // meanwhile.
    sim_.load(rewarded_, sim_.own_request(Network::IronSource));
}

bool SimulatedIronSource::is_interstitial_ready() const {
    return interstitial_ && sim_.state(interstitial_) == AdSimulation::State::Loaded;
}

void SimulatedIronSource::load_interstitial(const AdRequest& request) {
    if (interstitial_ && sim_.state(interstitial_) != AdSimulation::State::Loading)
        sim_.load(interstitial_, request);
}

void SimulatedIronSource::show_interstitial(const AdRequest& request) {
    if (interstitial_) sim_.show(interstitial_, request);
}

bool SimulatedIronSource::is_rewarded_video_available() const {
    return rewarded_ && sim_.state(rewarded_) == AdSimulation::State::Loaded;
}

void SimulatedIronSource::show_rewarded_video(const AdRequest& request) {
    if (rewarded_) sim_.show(rewarded_, request);
}

}  // namespace host::ads
