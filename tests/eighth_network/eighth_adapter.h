#pragma once
// The adapter of the eighth network on the shared base: only its flags and
// the calls of its client library.
#include "ads/adapters/network_adapter.h"
#include "tests/eighth_network/simulated_eighth.h"

namespace eighth {

class EighthAdapter : public adapters::NetworkAdapter {
  public:
    using AdFormat = platform::ads::AdFormat;
    EighthAdapter() : NetworkAdapter("eighth") {}
    std::string type_name() const override { return "EighthAdapter"; }

    void before_first_frame() override {
        if (auto* c = client()) {
            c->set_listener(AdFormat::Interstitial, listener(inter_loaded_, false));
            c->set_listener(AdFormat::Rewarded, listener(video_loaded_, true));
        }
        load_interstitial({});
        load_rewarded({});
    }

    bool interstitial_ready() const override { return inter_loaded_; }
    void show_interstitial(AdPlacement placement) override {
        show(AdFormat::Interstitial, inter_loaded_, placement);
    }
    void load_interstitial(AdPlacement placement) override {
        load(AdFormat::Interstitial, inter_loaded_, placement);
    }
    bool rewarded_ready() const override { return video_loaded_; }
    void show_rewarded(AdPlacement placement) override {
        arm_reward();
        show(AdFormat::Rewarded, video_loaded_, placement);
    }
    void load_rewarded(AdPlacement placement) override {
        load(AdFormat::Rewarded, video_loaded_, placement);
    }

  private:
    SimulatedEighth* client() const { return client_as<SimulatedEighth>(); }
    platform::ads::AdListener listener(bool& loaded, bool pays) {
        platform::ads::AdListener l;
        l.loaded = events.lasting_handler([&loaded] { loaded = true; });
        l.failed = events.lasting_handler([&loaded](const std::string&) { loaded = false; });
        if (pays) l.rewarded = events.lasting_handler([this] { pay_reward(); });
        return l;
    }
    void load(AdFormat format, bool loaded, AdPlacement placement) {
        if (auto* c = client(); c && !loaded) c->load(format, request(placement));
    }
    void show(AdFormat format, bool& loaded, AdPlacement placement) {
        if (auto* c = client(); c && loaded) {
            c->show(format, request(placement));
            loaded = false;
        }
    }

    bool inter_loaded_ = false, video_loaded_ = false;
};

}  // namespace eighth
