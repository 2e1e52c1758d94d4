#pragma once
// The Unity Ads client library. It loads its placements by itself once
// initialised; the game only asks whether a placement is ready and shows it.
#include <functional>
#include <string>

#include "platform/ads/ad_client.h"

namespace platform::ads {

class UnityAdsClient : public NetworkClient {
  public:
    /// The end of a show: failed, skipped or finished (VideoOutcome::Completed).
    using FinishHandler = std::function<void(VideoOutcome)>;

    virtual ~UnityAdsClient() = default;
    /// The player's choice, before initialisation and again whenever it may have changed; the
    /// client's own loads use the last one it heard.
    void set_consent(Consent consent) override = 0;

    // The placement interface.
    virtual bool is_supported() const = 0;
    virtual void initialize(const std::string& game_id, bool test_mode) = 0;
    virtual bool is_ready(const std::string& placement) const = 0;
    /// The placement holds content that can be shown now.
    virtual bool is_showable(const std::string& placement) const = 0;
    virtual void show(const std::string& placement, const AdRequest& request,
                      FinishHandler on_finish) = 0;

    // The advertisement interface (banners).
    virtual void initialize_advertisement(const std::string& game_id) = 0;
    virtual void load_banner(const std::string& placement, const AdRequest& request,
                             std::function<void()> on_loaded,
                             std::function<void(const std::string& message)> on_error) = 0;
    virtual void show_banner(const std::string& placement, const AdRequest& request,
                             std::function<void()> on_shown, std::function<void()> on_hidden) = 0;
    /// Hides the banner without destroying it.
    virtual void hide_banner() = 0;
};

}  // namespace platform::ads
