#pragma once
// The AppLovin adapter: its banner, interstitial and rewarded interstitial.
// The client reports everything in text messages to a named receiver; this
// adapter turns them into the mediation controller's banner flag and the one
// reward of a shown rewarded video. It is the registry's "applovin" entry.
#include <string>

#include "ads/adapters/network_adapter.h"
#include "platform/ads/applovin_client.h"
#include "platform/engine/run_state.h"

class ApplovinMainMenu : public adapters::NetworkAdapter {
  public:
    static inline ApplovinMainMenu* ApplovinMainMenu_ins = nullptr;
    /// The rewarded-video user name the client is given.
    static constexpr const char* kUserName = "demo_user";

    /// The AppLovin key; empty skips the client's initialisation.
    std::string SDK_KEY;
    /// A rewarded load started by PreloadOrShowRewardedInterstitial is pending.
    bool IsPreloadingRewardedVideo = false;
    /// The banner was asked to show and not hidden since.
    bool bannershow = false;

    ApplovinMainMenu() : NetworkAdapter("applovin") {}
    std::string type_name() const override { return "ApplovinMainMenu"; }
    void when_created() override;
    void before_first_frame() override;
    void when_destroyed() override;

    void ShowInterstitial(AdPlacement placement = {});
    void ShowRewardedInterstitial(AdPlacement placement = {});
    void LoadRewardedInterstitial(AdPlacement placement = {});
    void PreloadOrShowRewardedInterstitial();
    /// At the bottom or top centre, as AdsUtils::BannerPos says; any other place shows nothing.
    void ShowBanner(AdPlacement placement = {});
    void hideBanner();
    /// A message of the client about one of its ads, `about` naming which kind.
    void onAppLovinEventReceived(const std::string& ev, platform::ads::AdFormat about);
    void Log(const std::string& message);

    // ---------------------------------------------------------------- as the mediation sees it
    bool interstitial_ready() const override;
    void show_interstitial(AdPlacement placement) override { ShowInterstitial(placement); }
    void load_interstitial(AdPlacement placement) override;
    const char* interstitial_preload_call() const override {
        return "AppLovin.preloadInterstitial";
    }
    bool rewarded_ready() const override;
    void show_rewarded(AdPlacement placement) override { ShowRewardedInterstitial(placement); }
    void load_rewarded(AdPlacement placement) override { LoadRewardedInterstitial(placement); }
    bool banner_shown() const override { return bannershow; }
    void show_banner(AdPlacement placement) override { ShowBanner(placement); }
    void load_banner(AdPlacement placement) override;
    void hide_banner() override { hideBanner(); }

  private:
    platform::ads::AppLovinClient* client() const {
        return client_as<platform::ads::AppLovinClient>();
    }

    static inline engine::RunStateReset reset_{[] { ApplovinMainMenu_ins = nullptr; }};
};
