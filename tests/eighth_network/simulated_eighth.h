#pragma once
// The client library of a network that is none of the shipped seven
// (`EighthClient`: one interstitial and one rewarded ad object), and its
// simulated facade over the simulation core, loaded, shown and answered as
// the others are.
#include <map>

#include "host/ads/ad_simulation.h"
#include "platform/ads/ad_client.h"

namespace eighth {

class EighthClient : public platform::ads::NetworkClient {
  public:
    using AdFormat = platform::ads::AdFormat;
    /// Events: loaded, failed, shown, closed, rewarded (the rewarded ad).
    virtual void set_listener(AdFormat format, platform::ads::AdListener listener) = 0;
    virtual void load(AdFormat format, const platform::ads::AdRequest& request) = 0;
    virtual void show(AdFormat format, const platform::ads::AdRequest& request) = 0;
};

class SimulatedEighth : public EighthClient {
  public:
    SimulatedEighth(host::ads::AdSimulation& sim, host::ads::Network network)
        : sim_(sim), network_(network) {}

    void set_consent(platform::ads::Consent consent) override {
        sim_.set_consent(network_, consent);
    }
    void set_listener(AdFormat format, platform::ads::AdListener listener) override {
        sim_.set_listener(ad(format), std::move(listener));
    }
    void load(AdFormat format, const platform::ads::AdRequest& request) override {
        sim_.load(ad(format), request);
    }
    void show(AdFormat format, const platform::ads::AdRequest& request) override {
        sim_.show(ad(format), request);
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
