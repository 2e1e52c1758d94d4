#pragma once
// The Unity Ads full-screen adapter: the interstitial placement "video" and
// the rewarded placement "rewardedVideo". The client loads both by itself once
// initialised, so a show only waits, in a routine of this object, until its
// placement is ready. It is the registry's "unityad" entry; the banner asks of
// that entry go on to UnityBanner.
#include <string>

#include "ads/adapters/network_adapter.h"
#include "platform/ads/unity_ads_client.h"
#include "platform/engine/routine.h"
#include "platform/engine/run_state.h"

class AdsUnityAdsController : public adapters::NetworkAdapter {
  public:
    static inline AdsUnityAdsController* instance = nullptr;
    static constexpr const char* kInterstitialPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    AdsUnityAdsController() : NetworkAdapter("unityad") {}
    std::string type_name() const override { return "AdsUnityAdsController"; }
    void when_created() override;
    void before_first_frame() override;
    void when_destroyed() override;

    bool is_unityadready() const;
    /// Shows the interstitial as soon as "video" is ready.
    void show_interestAd(AdPlacement placement = {});
    bool is_unityrewardvideo_Available() const;
    /// Starts `WaitForAd`.
    void ShowRewardedAd(AdPlacement placement = {});

    /// Waits, 0.25 s of game time at a time, for "video", then shows it.
    engine::Routine ShowAdWhenReady(AdPlacement placement);
    /// Waits, a frame at a time, for "rewardedVideo", then shows it.
    engine::Routine WaitForAd(AdPlacement placement);

    void HandleInterstitialResult(platform::ads::VideoOutcome result);
    /// Pays `give_Reward` for a finished video only, once for the show that armed it.
    void HandleRewardResult(platform::ads::VideoOutcome result);

    // ---------------------------------------------------------------- as the mediation sees it
    bool interstitial_ready() const override { return is_unityadready(); }
    void show_interstitial(AdPlacement placement) override { show_interestAd(placement); }
    bool rewarded_ready() const override { return is_unityrewardvideo_Available(); }
    void show_rewarded(AdPlacement placement) override { ShowRewardedAd(placement); }
    bool banner_shown() const override;
    void show_banner(AdPlacement placement) override;
    void load_banner(AdPlacement placement) override;
    void hide_banner() override;

  private:
    platform::ads::UnityAdsClient* client() const {
        return client_as<platform::ads::UnityAdsClient>();
    }

    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
