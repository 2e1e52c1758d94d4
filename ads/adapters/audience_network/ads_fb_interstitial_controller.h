#pragma once
// The Audience Network interstitial adapter: at most one interstitial object,
// loaded along a chain of up to three placement identifiers (custom, plain,
// "All") from the identifier triple `fb_idSelector` picks, until one fills.
// It decides nothing about when an ad shows; the mediation controller does.
//
// One component on the keep-alive ad manager object; the hooks reach its
// selector through the registry's Audience Network slot.
#include <memory>
#include <string>

#include "ads/adapters/network_part.h"
#include "platform/ads/audience_network_client.h"
#include "platform/engine/run_state.h"

class AdsFBInterstitialController : public adapters::NetworkPart,
                                    public AudienceNetworkInterstitialIds {
  public:
    static inline AdsFBInterstitialController* instance = nullptr;

    std::unique_ptr<platform::ads::FbInterstitialAd> interstitialAd;
    /// An interstitial has loaded and has not been shown (nor disposed) since.
    bool isLoaded = false;
    /// Position in the identifier chain; callers clear both to restart it.
    bool check1 = false;
    bool check2 = false;
    /// 0 the standard identifiers, 1 the exit ones, 2 the gameplay-panel ones.
    int fb_idSelector = 0;
    /// The placement identifier of the latest load.
    std::string interID;

    AdsFBInterstitialController() : NetworkPart("fb") {}
    std::string type_name() const override { return "AdsFBInterstitialController"; }
    void when_created() override;
    void before_first_frame() override;
    void when_destroyed() override;

    /// Clears the chain flags, then loads.
    void LoadInterstitial(AdPlacement placement = {});
    /// One load at the current chain step; a held interstitial is disposed first.
    void loadinterstitial(AdPlacement placement = {});
    /// Shows the loaded interstitial, if any, and at once starts a fresh chain.
    void ShowInterstitial(AdPlacement placement = {});

    void set_fb_idSelector(int selector) override { fb_idSelector = selector; }

  private:
    platform::ads::AudienceNetworkClient* client() const {
        return client_as<platform::ads::AudienceNetworkClient>();
    }
    std::string chain_id() const;

    AdPlacement placement_;  ///< the placement the current chain serves

    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
