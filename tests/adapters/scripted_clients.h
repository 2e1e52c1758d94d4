#pragma once
// The AdMob and Audience Network client libraries as a test scripts them:
// every ad object the adapters create is kept with its identifier and every
// request it was handed, and its events come only when the test fires them.
// A sound library: nothing arrives for an object after it is destroyed
// unless the test says so.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/admob_client.h"
#include "platform/ads/audience_network_client.h"

namespace adapter_test {

using platform::ads::AdFormat;
using platform::ads::AdListener;
using platform::ads::AdRequest;
using platform::ads::Consent;

struct ScriptedAd {
    std::string network;  ///< "admob" or "fb"
    AdFormat format = AdFormat::Interstitial;
    std::string unit;  ///< the identifier it was created (or last loaded) for
    AdListener listener;
    std::vector<AdRequest> loads, shows;
    bool load_pending = false, loaded = false, visible = false, destroyed = false;
    std::optional<platform::ads::AdmobAdPosition> position;  ///< AdMob banners
    std::optional<float> shown_y;                            ///< Audience Network banner
};

class ScriptedClients {
  public:
    ScriptedClients();
    ~ScriptedClients();
    platform::ads::AdmobClient& admob();
    platform::ads::AudienceNetworkClient& audience_network();

    /// What each client was told before it started, if anything.
    std::optional<Consent> admob_consent, fb_consent;
    /// Whether a client had been told the consent when its first ad object was made.
    bool consent_came_first = true;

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
    /// Ends the show of every full-screen ad of `network` and `format` now on
    /// screen: shown, then the reward when `completed`, then closed.
    void finish_shows(const std::string& network, AdFormat format, bool completed = true);

    /// Made by the adapters' client calls; public for the wrappers.
    std::shared_ptr<ScriptedAd> make(const std::string& network, AdFormat format,
                                     const std::string& unit);

  private:
    struct Admob;
    struct Fb;
    std::unique_ptr<Admob> admob_;
    std::unique_ptr<Fb> fb_;
};

}  // namespace adapter_test
