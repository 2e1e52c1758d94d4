// What one interstitial request costs the controller when none of the seven
// networks has anything: the order walk over the six interstitial networks
// (three passes, a load started on each every pass; a "startapp" token would
// show the StartApp splash unasked, so StartApp is reached through the
// fallback) and the house-ad fallback's six stages.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ads/mediation/ad_network_registry.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/ads/ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"
#include "platform/services.h"

namespace {

// A network with nothing ready whose loads cost what a request hand-off costs.
struct EmptyNetwork : AdNetworkEntry {
    long loads = 0;
    void load_interstitial(AdPlacement) override { ++loads; }
};

void BM_SelectionWithNothingReadyOverSevenNetworks(benchmark::State& state) {
    engine::reset_run_state();
    platform::Services services;
    engine::Engine engine(services);
    std::vector<std::unique_ptr<EmptyNetwork>> networks;
    int position = 0;
    for (const platform::ads::AdNetworkInfo& n : platform::ads::ad_networks()) {
        networks.push_back(std::make_unique<EmptyNetwork>());
        AdNetworkRegistry::add(n.token, *networks.back());
        if (n.token != "startapp") ZebAdSdk::OrvexAds::ni.addata(0, n.token, position++);
    }
    engine.register_scene(1, "Splash", [](engine::Scene& s) {
        s.create("AdManager").add_component<AdsMainManagerController>();
    });
    engine.start(1);
    engine.frame(1.0 / 60);
    AdsMainManagerController& controller = *AdsMainManagerController::instance;
    for (auto _ : state) controller.Load_Instertitial_Selection_Ad();
    long loads = 0;
    for (const auto& n : networks) loads += n->loads;
    state.counters["loads_per_call"] =
        benchmark::Counter(static_cast<double>(loads), benchmark::Counter::kAvgIterations);
    engine::reset_run_state();
}
BENCHMARK(BM_SelectionWithNothingReadyOverSevenNetworks);

}  // namespace

BENCHMARK_MAIN();
