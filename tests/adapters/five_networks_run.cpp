/*
 * Wires the adapters to simulated networks and drives both in fixed steps. Adapter calls to three
 * of the clients pass through a journal before reaching the simulation, whose answers land in the
 * engine's event log. The counting helpers read that log back, so results appear only after frames
 * have been stepped. Construct a run, adjust identifiers, consent or steering, then call start().
 */
#include "tests/adapters/five_networks_run.h"

#include "ads/sdk/ad_ids.h"
#include "ads/sdk/orvex_ads.h"
#include "app/scenes/ad_layer_objects.h"

namespace five_networks {

host::ads::AdProfile quick_profile() {
    host::ads::AdProfile p = host::ads::AdProfile::empty();
    for (Network n : host::ads::networks())
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
            auto& fp = p.at(n, f);
            fp.fill = 1;
            // Equal bounds leave no random latency: every answer takes 0.2 s, about 12 frames.
            fp.latency_min = fp.latency_max = 0.2;
            fp.show_seconds = 1;
            fp.complete = 1;
            fp.click = 0;
            fp.error = "No fill.";
        }
    return p;
}

void set_identifiers() {
    using ZebAdSdk::AdIDs;
    AdIDs::UnityAdID = "unity-game";
    AdIDs::ChartAppID = "chartboost-app";
    AdIDs::ChartSignID = "chartboost-sign";
    AdIDs::IronSourceId = "ironsource-key";
    AdIDs::AppLovinId = "applovin-key";
}

FiveNetworksRun::FiveNetworksRun(host::ads::AdProfile profile)
    : ads(nullptr, std::move(profile), 7) {
    // The real clients are kept as each journal's inner before the pointers are replaced; the
    // other way round, a journal would forward to itself.
    platform::ads::AdClients clients = ads.clients();
    ironsource.inner = clients.ironsource;
    applovin.inner = clients.applovin;
    startapp.inner = clients.startapp;
    clients.ironsource = &ironsource;
    clients.applovin = &applovin;
    clients.startapp = &startapp;
    services.store = &store;
    services.device = &device;
    services.facebook = &facebook;
    services.ads = clients;
    facebook.init(nullptr);
    set_identifiers();
    engine = std::make_unique<testkit::OwnedEngine>(services);
    engine->events().set_recording(true);
    ads.set_event_log(&engine->events());
    engine->register_scene(1, "Splash", [](engine::Scene& s) {
        app::scenes::build_ad_manager(s.create("AdManager"));
    });
}

FiveNetworksRun::~FiveNetworksRun() {
    // The log belongs to the engine, so the networks must let go of it before the engine is
    // destroyed.
    ads.set_event_log(nullptr);
    engine.reset();
}

void FiveNetworksRun::start() {
    engine->start(1);
    // This frame bypasses ads.step(), so loads requested during it stay unanswered until frame()
    // or seconds() runs.
    engine->frame(1.0 / 60);
}

void FiveNetworksRun::frame() {
    if (!ads.step(1.0 / 60)) engine->frame(1.0 / 60);
}

void FiveNetworksRun::seconds(double s) {
    // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30.5, cut to 30 frames.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) frame();
}

void FiveNetworksRun::close_ad() {
    sim().close_cover();
    frame();
}

int FiveNetworksRun::rewards() const {
    return logged("Manager Controller Give Reward.");
}

int FiveNetworksRun::logged(const std::string& text) const {
    int n = 0;
    // The whole text must match, not a part; each match adds one.
    for (const auto& e : engine->events().recorded()) n += e["kind"] == "log" && e["text"] == text;
    return n;
}

std::vector<nlohmann::json> FiveNetworksRun::ad_events(Network network, AdFormat format,
                                                       const std::string& op) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : engine->events().recorded())
        if (e["kind"] == "ad" && e["network"] == host::ads::network_token(network) &&
            e["format"] == platform::ads::format_token(format) && (op.empty() || e["op"] == op))
            out.push_back(e);
    return out;
}

void FiveNetworksRun::set_consent(bool personalised) {
    store.set_int("ConsentAd", personalised ? 1 : 0);
}

}  // namespace five_networks
