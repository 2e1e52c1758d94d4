#pragma once
// `adcfg tune`: the best document near the given one within the player's
// limits, searched over paired sessions and confirmed on fresh seeds (see
// tune_search.h for the search, tools/adcfg/README.md for its choices).
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/adcfg/simulate_options.h"

namespace adcfg {

struct TuneOptions {
    std::vector<std::string> docs;  ///< the online-game document [and the account document]
    bool plain = false;             ///< plain XML in, and the best document written plain
    std::string objective = "revenue";
    std::vector<std::string> limits;  ///< "NAME<=VALUE" ...; none: the defaults
    std::vector<std::string> knobs;   ///< attribute names; none: every knob of the document
    long budget = 20000;
    long first_sessions = 16;
    long most_sessions = 512;
    long confirm = 500;               ///< fresh sessions of the confirmation
    double minutes = 5;
    std::string ad_profile = "default";
    std::uint32_t seed = 1;
    std::string date = "2026-03-02";
    double sessions_per_day = 3;
    int jobs = 0;                     ///< 0: one per core
    int shard_index = 0, shard_count = 0;
    std::string trace;                ///< the trace file to resume from and append to
    std::string out;                  ///< where the best document goes; "" next to nothing
    std::string html;                 ///< the trace as a picture, when set
    bool json = false;
    PlayerMix mix = [] {
        PlayerMix m;
        m.fatigue = kDefaultFatigue;  // a search for revenue must see players leave
        return m;
    }();
    SecretSource secret;
};

/// Runs the search and prints its outcome (or, in a shard run, its share of the sessions as
/// trace lines). Returns the exit status; throws std::runtime_error with a clear message.
int run_tune(const TuneOptions& options, std::ostream& out);

}  // namespace adcfg
