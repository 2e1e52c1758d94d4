#pragma once
// The Audience Network client library: interstitials, rewarded videos, the
// 50-high banner view and native ads, each created for one placement
// identifier. Every load ends in exactly one `loaded` or `failed` event.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_client.h"

namespace engine {
class GameObject;
}

namespace platform::ads {

/// Events: loaded, failed, shown (impression logged), clicked, and the ad's
/// screen destroyed without being closed. No close event is offered.
class FbInterstitialAd {
  public:
    struct Listener {
        AdListener ad;
        std::function<void()> destroyed_without_close;
    };
    virtual ~FbInterstitialAd() = default;
    /// Ties the ad to the scene object that owns it.
    virtual void register_owner(engine::GameObject& owner) = 0;
    virtual void set_listener(Listener listener) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show(const AdRequest& request) = 0;
    /// The ad goes; no event of it arrives afterwards.
    virtual void dispose() = 0;
};

/// Events: loaded, failed, shown (impression logged), clicked, rewarded
/// (complete), closed.
class FbRewardedVideoAd {
  public:
    virtual ~FbRewardedVideoAd() = default;
    virtual void register_owner(engine::GameObject& owner) = 0;
    virtual void set_listener(AdListener listener) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show(const AdRequest& request) = 0;
    virtual void dispose() = 0;
};

/// The standard banner, 50 density-independent units high.
/// Events: loaded, failed, shown (impression logged), clicked.
class FbAdView {
  public:
    static constexpr int kHeight = 50;
    virtual ~FbAdView() = default;
    virtual void register_owner(engine::GameObject& owner) = 0;
    virtual void set_listener(AdListener listener) = 0;
    virtual void load(const AdRequest& request) = 0;
    /// At `x`, `y` in density-independent units from the top-left corner;
    /// `request` is the show's own (its placement), not the load's.
    virtual void show(float x, float y, const AdRequest& request) = 0;
    virtual void dispose() = 0;
};

/// A native ad: its texts for our own layout, the library drawing media and
/// icon. Events: loaded, failed, shown (impression logged), clicked.
class FbNativeAd {
  public:
    virtual ~FbNativeAd() = default;
    virtual void register_owner(engine::GameObject& owner) = 0;
    virtual void set_listener(AdListener listener) = 0;
    virtual void load(const AdRequest& request) = 0;
    /// The areas that take the player's taps on the ad.
    virtual void register_for_interaction(const ScreenRect& media, const ScreenRect& call_to_action,
                                          const ScreenRect& icon) = 0;
    virtual std::string advertiser_name() const = 0;
    virtual std::string social_context() const = 0;
    virtual std::string body() const = 0;
    virtual std::string sponsored_label() const = 0;
    virtual std::string call_to_action() const = 0;
    virtual std::string ad_choices_link() const = 0;
    virtual void dispose() = 0;
};

class AudienceNetworkClient : public NetworkClient {
  public:
    virtual ~AudienceNetworkClient() = default;
    /// The player's choice, before the first request.
    void set_consent(Consent consent) override = 0;
    virtual std::unique_ptr<FbInterstitialAd> create_interstitial(
        const std::string& placement_id) = 0;
    virtual std::unique_ptr<FbRewardedVideoAd> create_rewarded_video(
        const std::string& placement_id) = 0;
    virtual std::unique_ptr<FbAdView> create_banner_view(const std::string& placement_id) = 0;
    virtual std::unique_ptr<FbNativeAd> create_native_ad(const std::string& placement_id) = 0;
    /// A length in device pixels in density-independent units.
    virtual float device_pixels_to_dp(float pixels) const = 0;
};

}  // namespace platform::ads
