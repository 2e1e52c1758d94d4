#pragma once
// The Chartboost adapter: interstitials and rewarded videos at the client's
// default location. The client caches the next ad by itself after a show;
// this adapter asks for caching only when nothing is cached. It is the
// registry's "chartboost" entry.
#include <string>

#include "ads/adapters/network_adapter.h"
#include "platform/ads/chartboost_client.h"
#include "platform/engine/run_state.h"

class AdsChartboostController : public adapters::NetworkAdapter {
  public:
    static inline AdsChartboostController* instance = nullptr;

    AdsChartboostController() : NetworkAdapter("chartboost") {}
    std::string type_name() const override { return "AdsChartboostController"; }
    void when_created() override;
    void before_first_frame() override;
    void when_hidden() override;
    void when_destroyed() override;

    bool is_Chartboost_interestAvailable() const;
    bool is_Chartboost_VideoAvailable() const;
    void casheinstertital(AdPlacement placement = {});
    void cacherewardedvideo(AdPlacement placement = {});
    void showinstertitial(AdPlacement placement = {});
    void showrewardedvideo(AdPlacement placement = {});
    /// The client's rewarded-video-completed event; the amount it reports is not ours to use.
    void didCompleteRewardedVideo(const std::string& location, int reward);

    // ---------------------------------------------------------------- as the mediation sees it
    bool interstitial_ready() const override { return is_Chartboost_interestAvailable(); }
    void show_interstitial(AdPlacement placement) override { showinstertitial(placement); }
    void load_interstitial(AdPlacement placement) override { casheinstertital(placement); }
    const char* interstitial_preload_call() const override { return "Chartboost.casheinstertital"; }
    bool rewarded_ready() const override { return is_Chartboost_VideoAvailable(); }
    void show_rewarded(AdPlacement placement) override { showrewardedvideo(placement); }
    void load_rewarded(AdPlacement placement) override { cacherewardedvideo(placement); }

  private:
    platform::ads::ChartboostClient* client() const {
        return client_as<platform::ads::ChartboostClient>();
    }

    int completed_key_ = 0;  ///< the subscription to the completed event, 0 when none

    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
