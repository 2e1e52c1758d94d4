#pragma once
// What every ad network client library shares, as the game sees it.
//
// Delivery: a client never calls back from inside one of its own operations.
// Every event (a handler of an AdListener, a finish handler, a message) is
// delivered on the main thread between two frames, before the next frame's
// input step, in the order the network produced them. So a handler may call
// the client again freely, and what it changes is seen by every step of the
// frame that follows.
//
// Consent: the player's choice reaches a client twice, as on a phone: once
// before the client starts (`set_consent`), and with every request that asks
// the network for an ad (the AdRequest of a load, cache, preload or show).
// A request made after a withdrawal is non-personalised whatever the client
// was told at start.
#include <functional>
#include <optional>
#include <string>

namespace platform::ads {

/// The four kinds of ad the networks serve.
enum class AdFormat { Interstitial, Rewarded, Banner, Native };

/// "interstitial", "rewarded", "banner", "native".
const char* format_token(AdFormat format);
/// The format of a token, or nothing for any other text.
std::optional<AdFormat> format_from_token(const std::string& token);

/// Whether ads may be chosen from what the network knows of the player.
enum class Consent { NonPersonalized, Personalized };

/// The stored "ConsentAd" value: 1 means personalised ads, anything else not.
constexpr Consent consent_from_setting(int consent_ad) {
    return consent_ad == 1 ? Consent::Personalized : Consent::NonPersonalized;
}

/// One ask for an ad. `placement` is the mediation's placement number (0..8)
/// when a placement asked; the network only reports it back in its traces.
struct AdRequest {
    Consent consent = Consent::NonPersonalized;
    std::optional<int> placement;
};

/// How a load ended: filled, or not with the library's own error text.
struct LoadOutcome {
    bool filled = false;
    std::string error;  ///< empty when filled
};

/// How a shown video ended for the viewer.
enum class VideoOutcome { Completed, Skipped, Failed };

/// The events of one ad object. Every handler may be left empty; a client
/// calls only the handlers its library has (each client header says which).
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failed;
    /// The ad is on screen (opened, impression logged, displayed).
    std::function<void()> shown;
    std::function<void()> clicked;
    /// The player left the game through the ad (a store page opened).
    std::function<void()> left_application;
    /// The ad's screen is gone (closed, hidden).
    std::function<void()> closed;
    /// The viewer has earned the reward of a rewarded ad.
    std::function<void()> rewarded;
};

/// What every network's client library has. The player's choice is told
/// before the client starts and again whenever it changes; every load or show
/// the client makes by itself (a reload after a show, a retry after a failure)
/// asks with the last choice it heard.
class NetworkClient {
  public:
    virtual ~NetworkClient() = default;
    virtual void set_consent(Consent consent) = 0;
};

/// A rectangle on the screen in pixels, origin top-left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

}  // namespace platform::ads
