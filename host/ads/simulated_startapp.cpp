/*
 * Holds one current ad and joins its handlers from two calls: load results go to the listener of
 * `load_ad`, display events to that of the latest `show_ad`. An ad still on screen when the next
 * one is loaded lives on until it closes. The splash shows itself once loaded.
 */
#include "host/ads/simulated_clients.h"

namespace host::ads {

void SimulatedStartApp::load_ad(AdMode mode, const AdRequest& request, AdListener ad_events) {
    // An ad on screen keeps its display events until it closes, as the
    // library's does when the next ad is loaded behind it.
    if (ad_ && sim_.state(ad_) != AdSimulation::State::Showing) sim_.destroy(ad_);
    ad_ = sim_.create(Network::StartApp,
                      mode == AdMode::RewardedVideo ? AdFormat::Rewarded : AdFormat::Interstitial,
                      "");
    // A copy for the closed handler, which must know its own ad after `ad_` has moved on.
    const AdSimulation::AdId ad = ad_;
    AdListener listener;
    listener.loaded = std::move(ad_events.loaded);
    listener.failed = std::move(ad_events.failed);
    listener.shown = [this] {
        if (display_.shown) display_.shown();
    };
    listener.closed = [this, ad] {
        if (display_.closed) display_.closed();
        // They differ when a newer ad was loaded behind this one: if ad 3 closes while `ad_` is 4,
        // ad 3 is destroyed here. If they are equal, the ad stays until the next load.
        if (ad != ad_) sim_.destroy(ad);
    };
    listener.clicked = [this] {
        if (display_.clicked) display_.clicked();
    };
    listener.rewarded = [this] {
        if (video_completed_) video_completed_();
    };
    sim_.set_listener(ad_, std::move(listener));
    sim_.load(ad_, request);
}

void SimulatedStartApp::show_ad(const AdRequest& request, AdListener display_events) {
    // Stored before the show, so events raised during it reach the new handlers.
    display_ = std::move(display_events);
    if (ad_) sim_.show(ad_, request);
}

void SimulatedStartApp::show_splash(const AdRequest& request) {
    AdSimulation::AdId splash = sim_.create(Network::StartApp, AdFormat::Interstitial, "splash");
    AdListener listener;
    // The placement is copied because the request may be gone when the load finishes.
    listener.loaded = [this, splash, placement = request.placement] {
        sim_.show(splash, sim_.own_request(Network::StartApp, placement));
    };
    sim_.set_listener(splash, std::move(listener));
    sim_.load(splash, request);
}

}  // namespace host::ads
