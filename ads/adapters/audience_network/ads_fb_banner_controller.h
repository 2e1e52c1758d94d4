#pragma once
// The Audience Network banner adapter: one 50-unit-high banner view at the top
// or bottom edge. Whether a banner has loaded is the mediation controller's
// `is_facebookbaner`, which this adapter sets and clears; hiding the banner
// means destroying it and loading a fresh one for the next screen.
#include <memory>
#include <string>

#include "ads/adapters/network_part.h"
#include "platform/ads/audience_network_client.h"
#include "platform/engine/run_state.h"

class AdsFB_BannerController : public adapters::NetworkPart {
  public:
    static inline AdsFB_BannerController* instance = nullptr;
    /// The screen's height in device pixels: the game's 1280 x 720 landscape canvas.
    static constexpr float kScreenHeightPixels = 720;

    std::unique_ptr<platform::ads::FbAdView> adView;
    /// The banner was last asked to show and has not been destroyed since.
    bool is_fb_bannershow = false;

    AdsFB_BannerController() : NetworkPart("fb") {}
    std::string type_name() const override { return "AdsFB_BannerController"; }
    void when_created() override;
    void before_first_frame() override;
    void when_destroyed() override;

    /// A fresh banner view, loading.
    void LoadBanner(AdPlacement placement = {});
    /// Loads only when no banner has loaded; a loaded one is kept.
    void loadbanner(AdPlacement placement = {});
    /// Places the loaded banner at the edge AdsUtils names.
    void showBanner(AdPlacement placement = {});
    /// Disposes the view and clears both flags.
    void DestroyBanner();

  private:
    platform::ads::AudienceNetworkClient* client() const {
        return client_as<platform::ads::AudienceNetworkClient>();
    }
    static bool loaded();
    static void set_loaded(bool value);

    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
