#pragma once
// Audience Network as the mediation controller sees it: the registry's "fb"
// entry, forwarding each ask to the interstitial, rewarded-video or banner
// adapter it belongs to. An adapter that is not there answers nothing ready.
#include <string>

#include "ads/adapters/network_adapter.h"

class AudienceNetworkEntry : public adapters::NetworkAdapter {
  public:
    AudienceNetworkEntry() : NetworkAdapter("fb") {}
    std::string type_name() const override { return "AudienceNetworkEntry"; }

    bool interstitial_ready() const override;
    void show_interstitial(AdPlacement placement) override;
    /// Clears the chain flags, then one load: the controller's step and the pre-load alike.
    void load_interstitial(AdPlacement placement) override;
    const char* interstitial_preload_call() const override {
        return "AudienceNetwork.LoadInterstitial";
    }
    bool rewarded_ready() const override;
    void show_rewarded(AdPlacement placement) override;
    void load_rewarded(AdPlacement placement) override;
    bool banner_shown() const override;
    void show_banner(AdPlacement placement) override;
    void load_banner(AdPlacement placement) override;
    /// Destroys the banner and at once loads a fresh one.
    void hide_banner() override;
};
