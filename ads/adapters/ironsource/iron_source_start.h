#pragma once
// Brings the ironSource client up, and is the registry's "ironsource" entry:
// a thin forwarder, since the mediation asks that client directly for its
// interstitials and rewarded videos. The client loads its rewarded videos by
// itself, so there is no rewarded load step.
#include <string>

#include "ads/adapters/network_adapter.h"
#include "platform/ads/ironsource_client.h"

class IronSourceStart : public adapters::NetworkAdapter {
  public:
    /// The user identifier the client is given.
    static constexpr const char* kUserId = "uniqueUserId";

    IronSourceStart() : NetworkAdapter("ironsource") {}
    std::string type_name() const override { return "IronSourceStart"; }
    void before_first_frame() override;

    /// The app went to the background (true) or came back.
    void OnApplicationPause(bool paused);
    void on_application_pause(bool paused) override { OnApplicationPause(paused); }

    // ---------------------------------------------------------------- as the mediation sees it
    bool interstitial_ready() const override;
    void show_interstitial(AdPlacement placement) override;
    void load_interstitial(AdPlacement placement) override;
    const char* interstitial_preload_call() const override { return "IronSource.loadInterstitial"; }
    bool rewarded_ready() const override;
    /// The client's reward event pays one `give_Reward` for this show.
    void show_rewarded(AdPlacement placement) override;

  private:
    platform::ads::IronSourceClient* client() const {
        return client_as<platform::ads::IronSourceClient>();
    }

    bool started_ = false;    ///< the client has been initialised
    bool held_load_ = false;  ///< an interstitial load asked before the client started
    AdPlacement held_placement_;
};
