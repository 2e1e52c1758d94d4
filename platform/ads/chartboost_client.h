#pragma once
// The Chartboost client library: interstitials and rewarded videos cached and
// shown at a location.
#include <functional>
#include <string>

#include "platform/ads/ad_client.h"

namespace platform::ads {

class ChartboostClient : public NetworkClient {
  public:
    /// The location every call of the game uses.
    static constexpr const char* kDefaultLocation = "Default";
    using RewardHandler = std::function<void(const std::string& location, int reward)>;

    virtual ~ChartboostClient() = default;
    /// The player's choice, before `create`; the client's own caching uses it.
    void set_consent(Consent consent) override = 0;
    virtual void create(const std::string& app_id, const std::string& app_signature) = 0;
    /// The client caches the next ad by itself after each show.
    virtual void set_auto_cache_ads(bool on) = 0;

    virtual bool has_interstitial(const std::string& location) const = 0;
    virtual void cache_interstitial(const std::string& location, const AdRequest& request) = 0;
    virtual void show_interstitial(const std::string& location, const AdRequest& request) = 0;
    virtual bool has_rewarded_video(const std::string& location) const = 0;
    virtual void cache_rewarded_video(const std::string& location, const AdRequest& request) = 0;
    virtual void show_rewarded_video(const std::string& location, const AdRequest& request) = 0;

    /// A rewarded video watched to the end. Returns a key for unsubscribing.
    virtual int subscribe_rewarded_video_completed(RewardHandler handler) = 0;
    /// An unknown key changes nothing.
    virtual void unsubscribe_rewarded_video_completed(int key) = 0;
};

}  // namespace platform::ads
