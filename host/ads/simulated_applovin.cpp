#include "host/ads/simulated_clients.h"

namespace host::ads {

void SimulatedAppLovin::set_event_receiver(const std::string&, MessageHandler handler) {
    receiver_ = std::move(handler);
}

void SimulatedAppLovin::send(const std::string& message) {
    if (receiver_) receiver_(message);
}

// Every ad of the library reports through the same messages.
AdSimulation::AdId SimulatedAppLovin::ad_for(AdSimulation::AdId& slot, AdFormat format) {
    if (slot) return slot;
    slot = sim_.create(Network::AppLovin, format, key_);
    AdListener listener;
    listener.loaded = [this, format] {
        if (format == AdFormat::Banner && banner_wanted_)
            sim_.show(banner_, sim_.own_request(Network::AppLovin, banner_request_.placement));
        send("LOADED");
    };
    listener.failed = [this](const std::string&) { send("LOADFAILED"); };
    listener.shown = [this] { send("DISPLAYED"); };
    listener.closed = [this] { send("HIDDEN"); };
    listener.clicked = [this] { send("CLICKED"); };
    listener.rewarded = [this] { send("REWARDAPPROVEDINFO|10|coins"); };
    sim_.set_listener(slot, std::move(listener));
    return slot;
}

void SimulatedAppLovin::preload_interstitial(const AdRequest& request) {
    AdSimulation::AdId ad = ad_for(interstitial_, AdFormat::Interstitial);
    if (sim_.state(ad) != AdSimulation::State::Loading) sim_.load(ad, request);
}

bool SimulatedAppLovin::has_preloaded_interstitial() const {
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

void SimulatedAppLovin::show_banner(float x, float y, const AdRequest& request) {
    if (x != kCentre || (y != kTop && y != kBottom)) return;
    AdSimulation::AdId ad = ad_for(banner_, AdFormat::Banner);
    banner_wanted_ = true;
    banner_request_ = request;
    sim_.place_banner(ad, y == kTop ? BannerSpot::Top : BannerSpot::Bottom);
    auto s = sim_.state(ad);
    if (s == AdSimulation::State::Loaded)
        sim_.show(ad, request);
    else if (s != AdSimulation::State::Loading)
        sim_.load(ad, request);
}

void SimulatedAppLovin::hide_banner() {
    banner_wanted_ = false;
    if (banner_) sim_.hide(banner_);
}

}  // namespace host::ads
