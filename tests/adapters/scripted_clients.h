#pragma once
// The seven client libraries as a test scripts them:
// every ad object the adapters create is kept with its identifier and every
// request it was handed, and its events come only when the test fires them.
// A sound library: nothing arrives for an object after it is destroyed
// unless the test says so.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <map>
#include <set>

#include "platform/ads/ad_clients.h"

namespace adapter_test {

using platform::ads::AdFormat;
using platform::ads::AdListener;
using platform::ads::AdRequest;
using platform::ads::Consent;

struct ScriptedAd {
    std::string network;  ///< the network's token, "admob", "fb", "unityad", ...
    AdFormat format = AdFormat::Interstitial;
    std::string unit;  ///< the identifier it was created (or last loaded) for
    AdListener listener;
    std::vector<AdRequest> loads, shows;
    bool load_pending = false, loaded = false, visible = false, destroyed = false;
    /// A failed load the client retries by itself once time has passed.
    bool retry_due = false;
    std::optional<platform::ads::AdmobAdPosition> position;  ///< AdMob banners
    std::optional<float> shown_y;                            ///< Audience Network banner
};

/// A load or a show of a scripted ad, as every scripted library makes them.
void scripted_load(ScriptedAd& ad, const AdRequest& request);
/// False, with nothing shown, unless the ad is loaded and alive.
bool scripted_show(ScriptedAd& ad, const AdRequest& request);

class ScriptedClients {
  public:
    ScriptedClients();
    ~ScriptedClients();
    /// Every client, the test's own.
    platform::ads::AdClients clients();

    /// What the client of `network` was told, if anything.
    std::optional<Consent> told(const std::string& network) const;
    /// Notes what the client of `network` is told.
    void tell(const std::string& network, Consent consent) { told_[network] = consent; }
    /// Whether the client of `network` had been told the consent when its first ad object
    /// was made (true while it has made none).
    bool consent_came_first(const std::string& network) const { return !early_.count(network); }

    /// Every ad object made, in order.
    std::vector<std::shared_ptr<ScriptedAd>> ads;
    /// The objects of `network` and `format`, in order.
    std::vector<std::shared_ptr<ScriptedAd>> of(const std::string& network, AdFormat format) const;
    /// Every load of `network` and `format` in order, as (identifier, request).
    std::vector<std::pair<std::string, AdRequest>> loads(const std::string& network,
                                                         AdFormat format) const;
    int shows(const std::string& network, AdFormat format) const;

    /// Answers every pending load of `network` and `format` (and the loads
    /// those answers start, up to a bound): filled, or failed with `error`.
    void answer(const std::string& network, AdFormat format, bool fill,
                const std::string& error = "No fill");
    /// Time passes: every failed load a client retries by itself is made again.
    void retry_due_loads();
    /// Ends the show of every full-screen ad of `network` and `format` now on
    /// screen: shown, then the reward when `completed`, then closed.
    void finish_shows(const std::string& network, AdFormat format, bool completed = true);

    /// Made by the adapters' client calls; public for the wrappers.
    std::shared_ptr<ScriptedAd> make(const std::string& network, AdFormat format,
                                     const std::string& unit);

    struct Admob;
    struct Fb;
    struct Unity;
    struct Chartboost;
    struct IronSource;
    struct AppLovin;
    struct StartApp;

  private:
    std::unique_ptr<Admob> admob_;
    std::unique_ptr<Fb> fb_;
    std::unique_ptr<Unity> unity_;
    std::unique_ptr<Chartboost> chartboost_;
    std::unique_ptr<IronSource> ironsource_;
    std::unique_ptr<AppLovin> applovin_;
    std::unique_ptr<StartApp> startapp_;
    std::map<std::string, Consent> told_;
    std::set<std::string> early_;
};

}  // namespace adapter_test
