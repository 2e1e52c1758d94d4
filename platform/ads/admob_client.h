#pragma once
// The AdMob client library: banner views, interstitials and the single
// rewarded-video object. An object's load ends in exactly one `loaded` or
// `failed` event; a banner view becomes visible by itself once it has loaded.
#include <memory>
#include <string>

#include "platform/ads/ad_client.h"

namespace platform::ads {

enum class AdmobAdSize { Banner, SmartBanner, MediumRectangle };
enum class AdmobAdPosition { Top, Bottom, TopLeft, TopRight };

/// Events: loaded, failed, shown (opened), closed, left_application.
class AdmobBannerView {
  public:
    virtual ~AdmobBannerView() = default;
    virtual void set_listener(AdListener listener) = 0;
    virtual void load(const AdRequest& request) = 0;
    /// `request` is the show's own (its placement), not the load's.
    virtual void show(const AdRequest& request) = 0;
    virtual void hide() = 0;
    /// The view goes; no event of it arrives afterwards.
    virtual void destroy() = 0;
};

/// Events: loaded, failed, shown (opened), closed, left_application.
class AdmobInterstitial {
  public:
    virtual ~AdmobInterstitial() = default;
    virtual void set_listener(AdListener listener) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show(const AdRequest& request) = 0;
    virtual void destroy() = 0;
};

/// The library's one rewarded-video object; the same on every fetch.
/// Events: loaded, failed, shown (opening), closed, rewarded.
class AdmobRewardedVideo {
  public:
    virtual ~AdmobRewardedVideo() = default;
    virtual void set_listener(AdListener listener) = 0;
    virtual void load(const AdRequest& request, const std::string& ad_unit_id) = 0;
    virtual void show(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
};

class AdmobClient : public NetworkClient {
  public:
    virtual ~AdmobClient() = default;
    /// The player's choice, before the first request.
    void set_consent(Consent consent) override = 0;
    virtual std::unique_ptr<AdmobBannerView> create_banner_view(const std::string& ad_unit_id,
                                                                AdmobAdSize size,
                                                                AdmobAdPosition position) = 0;
    virtual std::unique_ptr<AdmobInterstitial> create_interstitial(
        const std::string& ad_unit_id) = 0;
    /// Borrowed; lives as long as the client.
    virtual AdmobRewardedVideo& rewarded_video() = 0;
};

}  // namespace platform::ads
