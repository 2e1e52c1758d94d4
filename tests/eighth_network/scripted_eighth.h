#pragma once
// The eighth network's client library as the adapter tests script it: its two
// ad objects are kept among the scripted clients', and they answer only when
// the test says so.
#include <map>
#include <memory>

#include "tests/adapters/scripted_clients.h"
#include "tests/eighth_network/simulated_eighth.h"

namespace eighth {

class ScriptedEighth : public EighthClient {
  public:
    explicit ScriptedEighth(adapter_test::ScriptedClients& clients) : clients_(clients) {}

    void set_consent(platform::ads::Consent consent) override { clients_.tell("eighth", consent); }
    void set_listener(AdFormat format, platform::ads::AdListener listener) override {
        ad(format).listener = std::move(listener);
    }
    void load(AdFormat format, const platform::ads::AdRequest& request) override {
        adapter_test::scripted_load(ad(format), request);
    }
    void show(AdFormat format, const platform::ads::AdRequest& request) override {
        adapter_test::scripted_show(ad(format), request);
    }

  private:
    adapter_test::ScriptedAd& ad(AdFormat format) {
        auto& held = ads_[format];
        if (!held) held = clients_.make("eighth", format, "eighth-unit");
        return *held;
    }

    adapter_test::ScriptedClients& clients_;
    std::map<AdFormat, std::shared_ptr<adapter_test::ScriptedAd>> ads_;
};

}  // namespace eighth
