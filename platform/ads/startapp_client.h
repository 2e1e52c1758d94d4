#pragma once
// The StartApp client library: one ad at a time, loaded as a full-page ad or
// a rewarded video and shown with or without a display listener.
#include <functional>
#include <string>

#include "platform/ads/ad_client.h"

namespace platform::ads {

class StartAppClient : public NetworkClient {
  public:
    enum class AdMode { FullPage, RewardedVideo };

    virtual ~StartAppClient() = default;
    /// The player's choice, before the first request.
    void set_consent(Consent consent) override = 0;
    /// Ad events: loaded (received), failed (failed to receive).
    virtual void load_ad(AdMode mode, const AdRequest& request, AdListener ad_events) = 0;
    /// Display events: shown (displayed), closed (hidden), clicked.
    virtual void show_ad(const AdRequest& request, AdListener display_events) = 0;
    virtual void show_ad(const AdRequest& request) = 0;
    virtual void show_splash(const AdRequest& request) = 0;
    /// A rewarded video watched to the end.
    virtual void set_video_listener(std::function<void()> on_completed) = 0;
};

}  // namespace platform::ads
