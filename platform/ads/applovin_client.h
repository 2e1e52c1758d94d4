#pragma once
// The AppLovin client library. It tells the game what happens in text
// messages sent to a named receiver: "LOADED", "LOADFAILED", "DISPLAYED",
// "HIDDEN", "CLICKED", and "REWARDAPPROVEDINFO|<amount>|<currency>". The texts
// are the same for every kind of ad, so each message comes with the format of
// the ad it is about: a banner's flag must not follow an interstitial's load.
#include <functional>
#include <string>

#include "platform/ads/ad_client.h"

namespace platform::ads {

class AppLovinClient : public NetworkClient {
  public:
    /// Banner position codes of `show_banner`.
    static constexpr float kCentre = -10000;
    static constexpr float kBottom = -50000;
    static constexpr float kTop = -40000;
    using MessageHandler = std::function<void(const std::string& message, AdFormat about)>;

    virtual ~AppLovinClient() = default;
    /// The player's choice, before `initialize_sdk`.
    void set_consent(Consent consent) override = 0;
    virtual void set_sdk_key(const std::string& key) = 0;
    virtual void initialize_sdk() = 0;
    /// The client takes the switch as text ("true" or "false").
    virtual void set_test_ads_enabled(const std::string& enabled) = 0;
    /// Messages go to `handler` under the receiver's name.
    virtual void set_event_receiver(const std::string& name, MessageHandler handler) = 0;
    virtual void set_rewarded_video_username(const std::string& name) = 0;

    virtual void preload_interstitial(const AdRequest& request) = 0;
    virtual bool has_preloaded_interstitial() const = 0;
    virtual void show_interstitial(const AdRequest& request) = 0;
    virtual void load_rewarded_interstitial(const AdRequest& request) = 0;
    virtual bool is_rewarded_interstitial_ready() const = 0;
    virtual void show_rewarded_interstitial(const AdRequest& request) = 0;
    /// Loads a banner without showing it; a later `show_banner` shows it at once.
    virtual void preload_banner(const AdRequest& request) = 0;
    /// Shows the banner at position codes (kCentre, kTop or kBottom), loading
    /// it first when none is loaded.
    virtual void show_banner(float x, float y, const AdRequest& request) = 0;
    virtual void hide_banner() = 0;
};

}  // namespace platform::ads
