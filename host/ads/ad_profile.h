#pragma once
// How the simulated networks behave: per network and format, how often a load
// fills, how long it takes, what a failure says, how long an ad stays on
// screen, how often a video is watched to the end and an ad is clicked; and
// per network the ways it misbehaves, for soak tests. Profiles are data
// (assets/ads/*.json); a format a profile leaves out never fills.
#include <array>
#include <string>
#include <vector>

#include "host/ads/ad_network.h"
#include "platform/ads/ad_client.h"

namespace host::ads {

struct FormatProfile {
    double fill = 0;                          ///< chance a load fills, 0..1
    double latency_min = 1, latency_max = 1;  ///< real seconds from load to its answer
    std::string error = "No fill";            ///< the library's text for a load that did not fill
    double show_seconds = 5;                  ///< real seconds on screen (a video's length)
    double complete = 1;                      ///< chance a video is watched to the end, 0..1
    double click = 0;                         ///< chance a shown ad is clicked, 0..1
    double ecpm = 0;  ///< what the network pays per 1000 impressions, in US dollars
};

/// When a rewarded ad's reward arrives. Only `AtEnd` is how a sound network does it.
enum class RewardTiming { AtEnd, BeforeClose, AfterClose, Twice, Late };

/// Faults a network shows in the field, switched on per network.
struct Misbehaviour {
    bool display_twice = false;       ///< the shown event arrives twice
    bool close_twice = false;         ///< the closed event arrives twice
    bool load_after_destroy = false;  ///< a load's answer still arrives after its ad was destroyed
    bool every_callback_twice = false;
    RewardTiming reward = RewardTiming::AtEnd;
};

struct NetworkProfile {
    std::array<FormatProfile, 4> formats;  ///< by platform::ads::AdFormat
    Misbehaviour misbehave;
};

struct AdProfile {
    std::string name;
    /// By Network; a network the profile was made before is added, never filling.
    std::vector<NetworkProfile> networks =
        std::vector<NetworkProfile>(host::ads::networks().size());

    NetworkProfile& of(Network n) {
        if (index_of(n) >= networks.size()) networks.resize(index_of(n) + 1);
        return networks[index_of(n)];
    }
    const NetworkProfile& of(Network n) const {
        static const NetworkProfile never_fills;
        return index_of(n) < networks.size() ? networks[index_of(n)] : never_fills;
    }
    FormatProfile& at(Network n, platform::ads::AdFormat f) {
        return of(n).formats[static_cast<size_t>(f)];
    }
    const FormatProfile& at(Network n, platform::ads::AdFormat f) const {
        return of(n).formats[static_cast<size_t>(f)];
    }

    /// A profile in which no network ever fills.
    static AdProfile empty();
    /// Reads a profile document; on a bad one returns false with `error` saying
    /// where and why, and leaves `out` alone.
    static bool parse(const std::string& text, AdProfile& out, std::string& error);
    /// `name_or_file` is a profile of `profiles_dir` by name ("default") or a
    /// file path (anything with a '/' or ending in ".json"). Throws
    /// std::runtime_error with a clear message when it cannot be read or is bad.
    static AdProfile load(const std::string& name_or_file, const std::string& profiles_dir);
};

}  // namespace host::ads
