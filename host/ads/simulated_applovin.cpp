/*
 * Turns AppLovin's calls into at most three ads, one for each format, and their events into text
 * messages for a single receiver. `ad_for` makes an ad on first use, stores its id in the slot of
 * its format and connects its messages; later calls reuse it. A banner can be asked for before it
 * has loaded: the wish is remembered, and the loaded handler then shows it.
 */
#include "host/ads/simulated_clients.h"

namespace host::ads {

// The name is ignored and a later call replaces the handler. Messages sent while no handler is set
// are dropped.
void SimulatedAppLovin::set_event_receiver(const std::string&, MessageHandler handler) {
    receiver_ = std::move(handler);
}

void SimulatedAppLovin::send(const std::string& message, AdFormat about) {
    if (receiver_) receiver_(message, about);
}

// Every ad of the library reports through the same messages, each marked with its format.
AdSimulation::AdId SimulatedAppLovin::ad_for(AdSimulation::AdId& slot, AdFormat format) {
    // An id of 0 marks an empty slot, so the ad and its listener are set up once.
    if (slot) return slot;
    slot = sim_.create(Network::AppLovin, format, key_);
    AdListener listener;
    listener.loaded = [this, format] {
        // A preload alone shows nothing. The flag is read when the load finishes, so a
        // hide_banner() made during the load cancels the show.
        if (format == AdFormat::Banner && banner_wanted_)
            sim_.show(banner_, sim_.own_request(Network::AppLovin, banner_request_.placement));
        send("LOADED", format);
    };
    listener.failed = [this, format](const std::string&) { send("LOADFAILED", format); };
    listener.shown = [this, format] { send("DISPLAYED", format); };
    listener.closed = [this, format] { send("HIDDEN", format); };
    listener.clicked = [this, format] { send("CLICKED", format); };
    listener.rewarded = [this, format] { send("REWARDAPPROVEDINFO|10|coins", format); };
    sim_.set_listener(slot, std::move(listener));
    return slot;
}

void SimulatedAppLovin::preload_interstitial(const AdRequest& request) {
    AdSimulation::AdId ad = ad_for(interstitial_, AdFormat::Interstitial);
    // A load under way is left to finish and serves this call too; in any other state a new load
    // starts.
    if (sim_.state(ad) != AdSimulation::State::Loading) sim_.load(ad, request);
}

bool SimulatedAppLovin::has_preloaded_interstitial() const {
    // The slot is tested first because a query does not create the ad.
    return interstitial_ && sim_.state(interstitial_) == AdSimulation::State::Loaded;
}

void SimulatedAppLovin::show_interstitial(const AdRequest& request) {
    sim_.show(ad_for(interstitial_, AdFormat::Interstitial), request);
}

void SimulatedAppLovin::load_rewarded_interstitial(const AdRequest& request) {
    AdSimulation::AdId ad = ad_for(rewarded_, AdFormat::Rewarded);
    if (sim_.state(ad) != AdSimulation::State::Loading) sim_.load(ad, request);
}

bool SimulatedAppLovin::is_rewarded_interstitial_ready() const {
    return rewarded_ && sim_.state(rewarded_) == AdSimulation::State::Loaded;
}

void SimulatedAppLovin::show_rewarded_interstitial(const AdRequest& request) {
    sim_.show(ad_for(rewarded_, AdFormat::Rewarded), request);
}

void SimulatedAppLovin::preload_banner(const AdRequest& request) {
    AdSimulation::AdId ad = ad_for(banner_, AdFormat::Banner);
    auto s = sim_.state(ad);
    if (s != AdSimulation::State::Loading && s != AdSimulation::State::Loaded && !sim_.visible(ad))
        sim_.load(ad, request);
}

void SimulatedAppLovin::show_banner(float x, float y, const AdRequest& request) {
    // Only the centred top and bottom positions are accepted. Any other is dropped before the
    // state changes, so the earlier wish stays in force.
    if (x != kCentre || (y != kTop && y != kBottom)) return;
    AdSimulation::AdId ad = ad_for(banner_, AdFormat::Banner);
    banner_wanted_ = true;
    banner_request_ = request;
    sim_.place_banner(ad, y == kTop ? BannerSpot::Top : BannerSpot::Bottom);
    auto s = sim_.state(ad);
    // A loaded banner is shown at once and a loading one by its loaded handler. In any other
    // state, as on a first call, a load starts and the same handler shows the banner at its end.
    if (s == AdSimulation::State::Loaded)
        sim_.show(ad, request);
    else if (s != AdSimulation::State::Loading)
        sim_.load(ad, request);
}

void SimulatedAppLovin::hide_banner() {
    // Cleared even when no banner exists, so that a load finishing later does not bring one up.
    banner_wanted_ = false;
    if (banner_) sim_.hide(banner_);
}

}  // namespace host::ads
