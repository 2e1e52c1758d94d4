#pragma once
// The Unity Ads banner placement "banner": loaded on request, shown once the
// client reports it ready, hidden without being destroyed. Whether a Unity
// banner is on screen is the mediation controller's `is_unitybanner`, set
// when one is shown (not when it loads) and left set by a hide.
#include <string>

#include "ads/adapters/network_part.h"
#include "platform/ads/unity_ads_client.h"
#include "platform/engine/routine.h"
#include "platform/engine/run_state.h"

class UnityBanner : public adapters::NetworkPart {
  public:
    static inline UnityBanner* BannerAds_ins = nullptr;
    static constexpr const char* kBannerPlacement = "banner";

    /// The banner was last asked to show and has not been hidden since.
    bool unitybannershow = false;

    UnityBanner() : NetworkPart("unityad") {}
    std::string type_name() const override { return "UnityBanner"; }
    void before_first_frame() override;
    void when_destroyed() override;

    void LoadBanner(AdPlacement placement = {});
    void ShowUnityBanner(AdPlacement placement = {});
    void HideBanner();
    /// Waits, 0.5 s of game time at a time, for "banner", then shows it.
    engine::Routine ShowBannerWhenReady(AdPlacement placement = {});

  private:
    platform::ads::UnityAdsClient* client() const {
        return client_as<platform::ads::UnityAdsClient>();
    }

    static inline engine::RunStateReset reset_{[] { BannerAds_ins = nullptr; }};
};
