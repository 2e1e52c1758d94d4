#pragma once
// What one `adcfg simulate` run is made of: the documents, how many sessions of
// how long, the networks' profile, the player model's mix and the seed.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/adcfg/passphrase.h"

namespace adcfg {

/// The player model's mix. Each chance is drawn from the session's own seed, so
/// a session plays the same way whatever documents it runs over, as far as the
/// game lets it (an ad that covers the screen moves everything after it).
struct PlayerMix {
    double refuse_consent = 0.3;  ///< share of players who withdraw consent at their first menu
    double lose = 0.25;           ///< chance a mission is lost (the player lets the timer run out)
    double pause = 0.3;           ///< chance a mission is paused once, for a few seconds
    double menu_after_mission = 0.35;  ///< chance of going back to the menu after a result
    double shop_video = 0.3;           ///< chance, per menu visit, of watching a coin-shop video
    double exit = 0.6;  ///< share of sessions ended through the menu's exit dialog, not closed
    /// Ad fatigue: after its k-th full-screen ad the player ends the session there with the
    /// chance min(1, k * fatigue); 0 leaves the session's length to the minutes alone.
    double fatigue = 0;
};

/// With `--fatigue` and no rate: each full-screen ad adds 4 % to the chance of leaving.
inline constexpr double kDefaultFatigue = 0.04;

struct SimulateOptions {
    /// The online-game document and, optionally, the account document, served in place of
    /// the shipped ones; `compare` the same for the other side.
    std::vector<std::string> docs;
    std::vector<std::string> compare;
    bool plain = false;  ///< the documents are plain XML, enciphered here before serving
    long sessions = 100;
    double minutes = 5;
    std::string ad_profile = "default";
    std::uint32_t seed = 1;
    bool json = false;
    std::string html;     ///< writes the report page here when set
    int jobs = 0;         ///< 0: one per core
    int shard_index = 0;  ///< 1-based; 0 = not sharded
    int shard_count = 0;
    std::string date = "2026-03-02";  ///< the simulated phones' date
    std::string events_dir;           ///< writes each session's event log here when set
    bool progress = false;            ///< a progress bar even when stderr is no terminal
    long memory_every = 0;            ///< > 0: workers print their memory every so many sessions
    double sessions_per_day = 3;      ///< a daily user's sessions, for revenue per user-day
    bool force = false;               ///< run documents the lint rejects, and say so
    /// For tests of exact replay: worker `slow_worker` (1-based; 0 none) sleeps `slow_ms`
    /// milliseconds before every frame.
    int slow_worker = 0;
    int slow_ms = 0;
    PlayerMix mix;
    SecretSource secret;
};

}  // namespace adcfg
