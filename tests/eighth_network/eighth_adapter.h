/*
 * Turns the shared base's interstitial and rewarded calls into loads and shows on the network's
 * client, with one loaded flag per format deciding both. Start-up sets the listeners and then asks
 * for one ad of each format. A raised flag lets a show through and holds back further loads;
 * showing lowers it, so the next load goes out again. Without a client nothing is sent.
 */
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
            // Listeners go on before the first loads, so an answer to those loads already has a
            // flag to raise.
            c->set_listener(AdFormat::Interstitial, loaded_flag(events, inter_loaded_));
            auto video = loaded_flag(events, video_loaded_);
            video.rewarded = events.handler([this] { pay_reward(); });
            c->set_listener(AdFormat::Rewarded, std::move(video));
        }
        load_interstitial({});
        load_rewarded({});
    }

    bool interstitial_ready() const override { return inter_loaded_; }
    void show_interstitial(AdPlacement placement) override {
        if (auto* c = client(); c && inter_loaded_) {
            c->show(AdFormat::Interstitial, request(placement));
            inter_loaded_ = false;
        }
    }
    void load_interstitial(AdPlacement placement) override {
        load(AdFormat::Interstitial, inter_loaded_, placement);
    }
    const char* interstitial_preload_call() const override { return "Eighth.load_interstitial"; }
    bool rewarded_ready() const override { return video_loaded_; }
    void show_rewarded(AdPlacement placement) override {
        // The lambda uses client() unchecked, so it relies on running only when the condition
        // beside it holds.
        show_rewarded_if(client() && video_loaded_, [&] {
            client()->show(AdFormat::Rewarded, request(placement));
            video_loaded_ = false;
        });
    }
    void load_rewarded(AdPlacement placement) override {
        load(AdFormat::Rewarded, video_loaded_, placement);
    }

  private:
    EighthClient* client() const { return client_as<EighthClient>(); }
    void load(AdFormat format, bool loaded, AdPlacement placement) {
        // The flag comes by value: this reads it and never raises it.
        if (auto* c = client(); c && !loaded) c->load(format, request(placement));
    }

    bool inter_loaded_ = false, video_loaded_ = false;
};

}  // namespace eighth
