#pragma once
// Brings the ironSource client up, and is the registry's "ironsource" entry:
// a thin forwarder, since the mediation asks that client directly for its
// interstitials and rewarded videos. The client loads its rewarded videos by
// itself, so there is no rewarded load step.
#include <string>

#include "ads/mediation/ad_network_registry.h"
#include "ads/sdk/ad_object_events.h"
#include "platform/ads/ironsource_client.h"
#include "platform/engine/component.h"

class IronSourceStart : public engine::Component, public AdNetworkEntry {
  public:
    /// The user identifier the client is given.
    static constexpr const char* kUserId = "uniqueUserId";

    std::string type_name() const override { return "IronSourceStart"; }
    void when_created() override;
    void before_first_frame() override;
    void when_destroyed() override;

    /// The app went to the background (true) or came back.
    void OnApplicationPause(bool paused);
    void on_application_pause(bool paused) override { OnApplicationPause(paused); }

    // ---------------------------------------------------------------- as the mediation sees it
    bool interstitial_ready() const override;
    void show_interstitial(AdPlacement placement) override;
    void load_interstitial(AdPlacement placement) override;
    bool rewarded_ready() const override;
    /// The client's reward event pays one `give_Reward` for this show.
    void show_rewarded(AdPlacement placement) override;

  private:
    platform::ads::IronSourceClient* client() const;

    bool started_ = false;    ///< the client has been initialised
    bool held_load_ = false;  ///< an interstitial load asked before the client started
    AdPlacement held_placement_;
    bool reward_armed_ = false;  ///< a shown video may still pay its one reward
    adapters::AdObjectEvents events_;
};
