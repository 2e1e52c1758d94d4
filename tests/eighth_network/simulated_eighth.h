#pragma once
// The client library of a network that is none of the shipped seven, and its
// simulated facade in one: one interstitial and one rewarded ad object over
// the simulation core, each loaded, shown and answered as the others are.
#include <map>

#include "host/ads/ad_simulation.h"
#include "platform/ads/ad_client.h"

namespace eighth {

class SimulatedEighth : public platform::ads::NetworkClient {
  public:
    using AdFormat = platform::ads::AdFormat;
    SimulatedEighth(host::ads::AdSimulation& sim, host::ads::Network network)
        : sim_(sim), network_(network) {}

    void set_consent(platform::ads::Consent consent) override {
        sim_.set_consent(network_, consent);
    }
    void set_listener(AdFormat format, platform::ads::AdListener listener) {
        sim_.set_listener(ad(format), std::move(listener));
    }
    void load(AdFormat format, const platform::ads::AdRequest& request) {
        sim_.load(ad(format), request);
    }
    void show(AdFormat format, const platform::ads::AdRequest& request) {
        sim_.show(ad(format), request);
    }
    bool loaded(AdFormat format) const {
        auto it = ads_.find(format);
        return it != ads_.end() && sim_.state(it->second) == host::ads::AdSimulation::State::Loaded;
    }

  private:
    host::ads::AdSimulation::AdId ad(AdFormat format) {
        auto it = ads_.find(format);
        if (it == ads_.end())
            it = ads_.emplace(format, sim_.create(network_, format, "eighth-unit")).first;
        return it->second;
    }

    host::ads::AdSimulation& sim_;
    host::ads::Network network_;
    std::map<AdFormat, host::ads::AdSimulation::AdId> ads_;
};

}  // namespace eighth
