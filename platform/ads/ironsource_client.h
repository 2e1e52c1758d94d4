#pragma once
// The ironSource client library. The game asks it directly for interstitials
// and rewarded videos; it reports readiness, and the one event the game
// listens to is a rewarded video's reward.
#include <functional>
#include <string>

#include "platform/ads/ad_client.h"

namespace platform::ads {

class IronSourceClient : public NetworkClient {
  public:
    virtual ~IronSourceClient() = default;
    /// The player's choice, before `init` and again whenever it may have changed; the client's
    /// own rewarded-video loads use the last one it heard.
    void set_consent(Consent consent) override = 0;
    virtual void report_app_started() = 0;
    virtual void set_client_side_callbacks(bool on) = 0;
    virtual std::string advertiser_id() const = 0;
    virtual void validate_integration() = 0;
    virtual void set_user_id(const std::string& user_id) = 0;
    virtual void init(const std::string& app_key) = 0;
    virtual void on_application_pause(bool paused) = 0;

    virtual bool is_interstitial_ready() const = 0;
    virtual void load_interstitial(const AdRequest& request) = 0;
    virtual void show_interstitial(const AdRequest& request) = 0;
    virtual bool is_rewarded_video_available() const = 0;
    virtual void show_rewarded_video(const AdRequest& request) = 0;
    /// The viewer has earned the reward of the rewarded video on screen.
    virtual void set_rewarded_video_listener(std::function<void()> /*on_rewarded*/) {}
};

}  // namespace platform::ads
