#pragma once
// One simulation of every ad network; the seven client facades are thin
// views of it. What it guarantees:
//  - Replay: every chance (fill, latency, video outcome, click) is drawn from
//    one random source seeded by the run's seed, in call order, so the same
//    seed, profile and calls give the same events at the same times.
//  - Delivery: nothing is delivered inside a call; answers are queued on the
//    simulation's real-time clock and delivered by `advance`, in due-time
//    order (ties in the order they were queued). The run calls `advance`
//    between frames, the one delivery point the client headers promise.
//  - An ad's events stop when its object is destroyed (unless the network
//    misbehaves with `load_after_destroy`); its screen does not: an
//    interstitial shown and destroyed at once stays on screen for its length.
//  - Covering: from a full-screen show until its close the game is covered.
//  - Consent: each network's library holds the last choice it was told
//    (`set_consent`); the loads and shows it makes by itself ask with that
//    (`own_request`). Told a withdrawal, it drops every full-screen ad it holds
//    that was asked for with personalised consent and asks for it again
//    without; a banner or native ad asked for so is asked again instead of
//    being shown again. So no ad chosen from what the network knew of the
//    player is shown once the player has said no.
//  - Holding: an ad answered "loaded" is held until it is shown, reloaded or
//    destroyed; one loaded while the ad before it is on screen is the ad's
//    state once that screen closes.
// Every load, answer, show, close, click and reward is an `ad` event of the
// event log, with the consent of the request that asked for it.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/ads/ad_profile.h"
#include "platform/ads/ad_client.h"

namespace engine {
class EventLog;
}

namespace host::ads {

using platform::ads::AdFormat;
using platform::ads::AdListener;
using platform::ads::AdRequest;
using platform::ads::VideoOutcome;

/// Where a banner sits on the phone's screen. A medium rectangle sits in a top
/// corner, the other banners span the width at the top or the bottom.
enum class BannerSpot { Bottom, Top, TopLeft, TopRight };

/// Seconds a full-screen ad is on screen before the player may close it (its close button, or
/// the phone's back key).
inline constexpr double kInterstitialCloseAfter = 3;
inline constexpr double kRewardedCloseAfter = 5;

/// A run script's steering of one network and format.
enum class FillSteer { Default, Fill, NoFill };
enum class VideoSteer { Default, Complete, Skip };

class AdSimulation {
  public:
    using AdId = std::uint64_t;
    enum class State { Idle, Loading, Loaded, Failed, Showing, Shown };

    /// A full-screen ad in front of the game.
    struct Cover {
        AdId ad;
        Network network;
        AdFormat format;
        std::string unit_id;
        std::optional<int> placement;
        double shown_at, closes_at;  ///< simulation seconds
    };
    /// A banner on screen now, for whoever draws the phone's screen.
    struct BannerOnScreen {
        AdId ad;
        Network network;
        BannerSpot spot;
        bool medium_rectangle;
    };
    /// What the soak and the tests check the networks' side by.
    struct Stats {
        long loads = 0, fills = 0, shows = 0, closes = 0, rewards = 0;
        long refused_shows = 0;  ///< a show asked of an ad not loaded (or already shown)
    };

    /// `log` may be null (no event log).
    AdSimulation(engine::EventLog* log, AdProfile profile, std::uint32_t seed);
    /// Where the `ad` events go from now on; null stops them. It must outlive its use.
    void set_event_log(engine::EventLog* log) { log_ = log; }

    // Ad objects. An id stays valid (and answers State::Idle) after destroy.
    AdId create(Network network, AdFormat format, std::string unit_id);
    void destroy(AdId ad);
    void set_listener(AdId ad, AdListener listener);
    /// A new unit identifier for the ad's next load (a reused ad object).
    void set_unit(AdId ad, std::string unit_id);
    /// Starts a load; a load already running is replaced.
    void load(AdId ad, const AdRequest& request);
    /// Shows a loaded ad; false (and nothing happens) when it is not loaded.
    /// A banner or native ad stays visible until `hide`.
    bool show(AdId ad, const AdRequest& request);
    void hide(AdId ad);
    State state(AdId ad) const;
    /// Where the banner ad shows; a banner never placed sits at the bottom.
    void place_banner(AdId ad, BannerSpot spot, bool medium_rectangle = false);
    bool visible(AdId ad) const;
    /// How the ad's last show ended for its viewer (rewarded ads).
    VideoOutcome outcome(AdId ad) const;

    /// Runs `fn` at the delivery point `seconds` from now: what a library does
    /// by itself later (reload after a show, retry after a failure).
    void call_later(double seconds, std::function<void()> fn);
    /// A line of a client library's own, as the debug log shows it.
    void log_line(const std::string& text);

    // Consent.
    /// The player's choice as `network`'s library last heard it (not personalised before).
    platform::ads::Consent consent(Network network) const {
        return index_of(network) < consent_.size() ? consent_[index_of(network)]
                                                   : platform::ads::Consent::NonPersonalized;
    }
    /// `network`'s library hears the player's choice (see the consent note above).
    void set_consent(Network network, platform::ads::Consent consent);
    /// A request `network`'s library makes by itself: with the consent it last heard.
    AdRequest own_request(Network network, std::optional<int> placement = {}) const {
        return {consent(network), placement};
    }

    // Time.
    /// Moves the clock on and delivers every event due by then.
    void advance(double seconds);
    double now() const { return now_; }
    bool covering() const { return !covers_.empty(); }
    /// The ad on top, or nothing.
    std::optional<Cover> cover() const;
    /// The banners on screen, in the order they were created.
    std::vector<BannerOnScreen> banners_on_screen() const;
    /// Some live ad of `network` and `format` is loaded and not yet shown.
    bool ready(Network network, AdFormat format) const;
    /// The player closes the ad on top now (a video closed early is skipped).
    void close_cover();
    /// The ad on top has been on screen long enough to be closed (kInterstitialCloseAfter,
    /// kRewardedCloseAfter); false when none covers the game.
    bool close_offered() const;
    /// The phone's back key goes to the full-screen ad on top, not to the game under it: it
    /// closes the ad once its close is offered and does nothing before; it is never a click.
    /// True when an ad took the key.
    bool back_key();

    // Steering and profile.
    void steer(Network network, AdFormat format, FillSteer how);
    void steer_video(Network network, VideoSteer how);
    Misbehaviour& misbehaviour(Network network) { return profile_.of(network).misbehave; }
    FormatProfile& format_profile(Network network, AdFormat format) {
        return profile_.at(network, format);
    }
    const AdProfile& profile() const { return profile_; }
    const Stats& stats() const { return stats_; }

  private:
    enum class Ev { Loaded, Failed, Shown, Clicked, Closed, Reward, Call };
    struct Ad {
        Network network;
        AdFormat format;
        std::string unit_id;
        AdListener listener;
        State state = State::Idle;
        bool alive = true;
        bool visible = false;
        BannerSpot spot = BannerSpot::Bottom;
        bool medium_rectangle = false;
        // A load answered filled while the ad before it was on screen: the
        // network holds that one, and it is the ad's state once the screen closes.
        bool filled_behind = false;
        /// A load was asked while the ad was on screen (a refill behind it).
        bool asked_behind = false;
        // Each load and each show has its own count; answers of an older one are dropped.
        std::uint64_t load_generation = 0, show_generation = 0;
        double shown_at = 0, closes_at = 0;
        AdRequest load_request, show_request;
        /// Loaded personalised before the network heard a withdrawal: asked again, not shown.
        bool against_consent = false;
        VideoOutcome outcome = VideoOutcome::Completed;
        std::string error;
    };
    struct Pending {
        double due;
        std::uint64_t seq;
        AdId ad;
        std::uint64_t generation;
        Ev ev;
        bool repeat;  // a misbehaving network's second delivery: the listener only
        bool operator<(const Pending& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };

    double chance();
    void queue(double due, AdId id, const Ad& ad, Ev ev, bool twice);
    void deliver(const Pending& p);
    void end_cover(AdId id);
    void emit(const Ad& ad, const char* op, const AdRequest& request, const std::string& error = "",
              const char* outcome = nullptr);
    const Ad* find(AdId id) const;
    Ad* find(AdId id);
    const FormatProfile& format_of(const Ad& ad) const {
        return profile_.at(ad.network, ad.format);
    }

    engine::EventLog* log_;
    AdProfile profile_;
    std::mt19937_64 random_;
    double now_ = 0;
    std::uint64_t seq_ = 0;
    AdId next_id_ = 1;
    std::map<AdId, Ad> ads_;
    std::vector<Pending> pending_;                          // kept as a min-heap on (due, seq)
    std::map<std::uint64_t, std::function<void()>> calls_;  // by Pending::seq
    std::vector<AdId> covers_;  // full-screen ads on screen, the last on top
    std::map<std::pair<Network, AdFormat>, FillSteer> fill_steer_;
    std::map<Network, VideoSteer> video_steer_;
    std::vector<platform::ads::Consent>
        consent_;  // by Network; the unheard ones are not personalised
    Stats stats_;
};

}  // namespace host::ads
