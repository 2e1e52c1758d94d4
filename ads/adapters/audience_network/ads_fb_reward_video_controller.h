#pragma once
// The Audience Network rewarded-video adapter: at most one video object,
// loaded along the chain custom, plain, "All" until one fills; a video
// watched to the end pays through the mediation controller's `give_Reward`.
// After a show it stays idle until the mediation controller asks again. A
// video replaced while it is on screen is kept until the next one is shown,
// so its reward still arrives.
#include <memory>
#include <string>

#include "ads/adapters/network_part.h"
#include "platform/ads/audience_network_client.h"
#include "platform/engine/run_state.h"

class AdsFB_RewardVideoController : public adapters::NetworkPart {
  public:
    static inline AdsFB_RewardVideoController* instance = nullptr;

    std::unique_ptr<platform::ads::FbRewardedVideoAd> rewardedVideoAd;
    /// A video has loaded and has not been shown (nor replaced) since.
    bool isLoaded = false;
    bool check1 = false;
    bool check2 = false;
    /// The placement identifier of the latest load.
    std::string interID;

    AdsFB_RewardVideoController() : NetworkPart("fb") {}
    std::string type_name() const override { return "AdsFB_RewardVideoController"; }
    void when_created() override;
    void before_first_frame() override;
    void when_destroyed() override;

    /// Clears the chain flags, then loads.
    void LoadRewardedVideo(AdPlacement placement = {});
    /// One load at the current chain step.
    void loadrewardedvideo(AdPlacement placement = {});
    /// Shows the loaded video, or starts a fresh chain when none is loaded.
    void ShowRewardedVideo(AdPlacement placement = {});

  private:
    platform::ads::AudienceNetworkClient* client() const {
        return client_as<platform::ads::AudienceNetworkClient>();
    }

    AdPlacement placement_;
    /// The one reward of the video of the latest load, armed by its show.
    adapters::RewardArm video_reward_;
    /// A shown video replaced before it paid: the library keeps it on screen,
    /// and its reward still counts.
    std::unique_ptr<platform::ads::FbRewardedVideoAd> on_screen_;

    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
