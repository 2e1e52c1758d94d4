/*
 * Runs two video placements that reload themselves and one banner that follows the caller's load,
 * show and hide. `initialize` creates the videos with their listeners and starts loading them.
 * `show` leaves the caller's finish handler in the placement, and the closed handler takes it out,
 * starts the next load and reports the outcome.
 */
#include "host/ads/simulated_clients.h"

namespace host::ads {
namespace {

AdFormat format_of_placement(const std::string& name) {
    return name == "rewardedVideo" ? AdFormat::Rewarded : AdFormat::Interstitial;
}

}  // namespace

void SimulatedUnityAds::initialize(const std::string& game_id, bool) {
    // Like the library: the first initialisation holds for the run.
    if (!placements_.empty()) {
        // With a first id of 11, a second call with 11 logs only that it is initialized, and one
        // with 22 logs "with 11, 22 ignored".
        sim_.log_line(game_id == game_id_ ? "UnityAds already initialized with " + game_id
                                          : "UnityAds already initialized with " + game_id_ + ", " +
                                                game_id + " ignored");
        return;
    }
    game_id_ = game_id;
    for (const char* name : {"video", "rewardedVideo"}) {
        Placement& p = placements_[name];
        p.ad = sim_.create(Network::UnityAds, format_of_placement(name), name);
        AdListener listener;
        listener.failed = [this, n = std::string(name)](const std::string&) {
            sim_.call_later(kRetrySeconds, [this, n] { load_placement(n); });
        };
        listener.closed = [this, n = std::string(name)] {
            Placement& placement = placements_[n];
            // Taken out before it is called, because it may call `show` again and store a new
            // handler that must not be wiped. A moved-from std::function has no specified content,
            // hence the explicit reset.
            FinishHandler finish = std::move(placement.on_finish);
            placement.on_finish = nullptr;
            load_placement(n);
            // The outcome is read after the next load has begun, so this relies on `load` keeping
            // the outcome of the last show.
            if (finish) finish(sim_.outcome(placement.ad));
        };
        sim_.set_listener(p.ad, std::move(listener));
        load_placement(name);
    }
}

void SimulatedUnityAds::load_placement(const std::string& name) {
    sim_.load(placements_[name].ad, sim_.own_request(Network::UnityAds));
}

bool SimulatedUnityAds::is_ready(const std::string& placement) const {
    // The banner goes first, so it answers if its placement shares a name with a video. Being on
    // screen also counts as ready.
    if (banner_ && placement == banner_placement_)
        return sim_.state(banner_) == AdSimulation::State::Loaded || sim_.visible(banner_);
    // `find` adds no entry for an unknown name; an added one would make `initialize` believe it
    // had already run.
    auto it = placements_.find(placement);
    return it != placements_.end() && sim_.state(it->second.ad) == AdSimulation::State::Loaded;
}

void SimulatedUnityAds::show(const std::string& placement, const AdRequest& request,
                             FinishHandler on_finish) {
    auto it = placements_.find(placement);
    // Covers both an unknown placement and a show the simulation refuses. The failure goes through
    // the timer, not through a direct call from inside `show`.
    if (it == placements_.end() || !sim_.show(it->second.ad, request)) {
        if (on_finish)
            sim_.call_later(0, [on_finish] { on_finish(platform::ads::VideoOutcome::Failed); });
        return;
    }
    // Stored only after a successful show, so a refused one does not replace the handler of an ad
    // already on screen.
    it->second.on_finish = std::move(on_finish);
}

void SimulatedUnityAds::load_banner(const std::string& placement, const AdRequest& request,
                                    std::function<void()> on_loaded,
                                    std::function<void(const std::string&)> on_error) {
    if (!banner_) banner_ = sim_.create(Network::UnityAds, AdFormat::Banner, placement);
    banner_placement_ = placement;
    AdListener listener;
    listener.loaded = std::move(on_loaded);
    listener.failed = std::move(on_error);
    listener.shown = [this] {
        if (banner_shown_) banner_shown_();
    };
    sim_.set_listener(banner_, std::move(listener));
    sim_.load(banner_, request);
}

void SimulatedUnityAds::show_banner(const std::string&, const AdRequest& request,
                                    std::function<void()> on_shown,
                                    std::function<void()> on_hidden) {
    // Both are set before the show, so an event raised during it finds the handlers of this call.
    banner_shown_ = std::move(on_shown);
    banner_hidden_ = std::move(on_hidden);
    if (banner_) sim_.show(banner_, request);
}

void SimulatedUnityAds::hide_banner() {
    // `on_hidden` is reported only for a banner that was visible, so a repeated hide stays silent.
    if (!banner_ || !sim_.visible(banner_)) return;
    sim_.hide(banner_);
    if (banner_hidden_) sim_.call_later(0, banner_hidden_);
}

}  // namespace host::ads
