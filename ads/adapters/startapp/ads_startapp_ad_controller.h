#pragma once
// The StartApp adapter: full-page interstitials, rewarded videos and the
// splash ad, one StartApp ad at a time. A rewarded video is shown the moment
// it arrives, whatever is on screen then. `OrvexAds::AD_DisableStartApp`
// switches all of it: while it is set no StartApp operation is made. It is
// the registry's "startapp" entry.
#include <string>

#include "ads/adapters/network_adapter.h"
#include "platform/ads/startapp_client.h"
#include "platform/engine/run_state.h"

class AdsStartappAdController : public adapters::NetworkAdapter {
  public:
    static inline AdsStartappAdController* instance = nullptr;

    /// A StartApp interstitial has been received (left set by a show).
    bool is_interstAvailable = false;
    /// Nothing sets it: a received video is shown at once instead.
    bool is_videoAvailble = false;
    /// A StartApp video has completed.
    bool is_videocomplete = false;

    AdsStartappAdController() : NetworkAdapter("startapp") {}
    std::string type_name() const override { return "AdsStartappAdController"; }
    void when_created() override;
    void before_first_frame() override;
    void when_destroyed() override;

    void request_interstad(AdPlacement placement = {});
    void show_interestitialad(AdPlacement placement = {});
    void request_rewardvideoad(AdPlacement placement = {});
    void show_rewardad(AdPlacement placement = {});

    // ---------------------------------------------------------------- as the mediation sees it
    bool interstitial_ready() const override;
    void show_interstitial(AdPlacement placement) override { show_interestitialad(placement); }
    void load_interstitial(AdPlacement placement) override { request_interstad(placement); }
    const char* interstitial_preload_call() const override { return "StartApp.request_interstad"; }
    bool rewarded_ready() const override;
    void show_rewarded(AdPlacement placement) override { show_rewardad(placement); }
    void load_rewarded(AdPlacement placement) override { request_rewardvideoad(placement); }
    void show_splash(AdPlacement placement) override;

  private:
    platform::ads::StartAppClient* client() const {
        return client_as<platform::ads::StartAppClient>();
    }
    /// The client, unless StartApp is switched off.
    platform::ads::StartAppClient* enabled_client() const;

    platform::ads::AdListener interstitial_listener_, rewarded_listener_, display_listener_;
    AdPlacement video_placement_;  ///< the placement the awaited rewarded video serves

    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
