#pragma once
// How the controller tries one network for a placement, as rows: what it
// logs, the analytics event of a show, whether a network that is not ready is
// asked to load. One try walks every row the same way (network_try.cpp), so
// a network is a row here, not a method.
//
// The seven shipped networks have their own rows with their own lines; any
// other listed network (one added for a run) gets a plain row: no lines, the
// event "ADShow <display name>" or "RewardVideo <display name>", a load when
// not ready. A token the network list does not know has no row.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "ads/mediation/ad_network_registry.h"

namespace mediation_steps {

/// An interstitial try in an order walk.
struct InterstitialTry {
    std::string token;
    std::string announced;  ///< logged by the walk before the try ("Showing chartboost")
    std::string called;     ///< logged on entry
    std::string available;  ///< logged when an interstitial is ready
    std::string asking;     ///< logged before the load
    std::string shown_event;
    bool loads = true;  ///< Unity Ads loads by itself
    /// The order names StartApp for its splash: shown unasked, no readiness.
    bool splash = false;
};

/// A rewarded-video try in an order walk or a cascade.
struct VideoTry {
    std::string token;
    std::string called;       ///< logged on entry
    std::string unavailable;  ///< logged when no video is ready (the try then loads nothing)
    std::string available;    ///< logged when a video is ready
    std::string shown_event;
    bool loads = true;  ///< a network that is not ready is asked to load
    /// Asked to show without readiness: the adapter shows only what its client library itself
    /// reports loaded, and the cascade goes on.
    bool unasked = false;
};

/// A fixed rewarded cascade: its tries in turn until one shows.
bool try_videos(std::initializer_list<VideoTry> cascade, AdPlacement placement);

/// The interstitial row of `token`; nothing for a token no network has.
std::optional<InterstitialTry> interstitial_try(std::string_view token);
/// The video row of `token` in an order walk; nothing where the order may not name it.
std::optional<VideoTry> video_try(std::string_view token);

/// Shows the ready interstitial, or asks for one: true when one was shown.
bool try_interstitial(const InterstitialTry& row, AdPlacement placement);
/// Shows the ready video, or asks for one when the row loads: true when one was shown.
bool try_video(const VideoTry& row, AdPlacement placement);

}  // namespace mediation_steps
