#pragma once
// Time to first full-screen ad as a distribution: each session adds 1 to the
// bin its first ad fell in, so the bins are plain counts that add up over
// sessions, workers and shards like every other figure.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "tools/adcfg/simulate_figures.h"

namespace adcfg {

/// The figure a session counts its first full-screen ad in, `seconds` after its start.
std::string first_ad_bin(double seconds);

/// The distribution over `totals`: {"bins_seconds": [[0, 5], ..., [300, null]],
/// "sessions": [...], "without_full_screen_ad": n}.
nlohmann::ordered_json first_ad_histogram(const Figures& totals);

}  // namespace adcfg
