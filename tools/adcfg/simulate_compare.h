#pragma once
// Two runs of the same sessions (the same seeds) under two sets of documents,
// side by side: each row's change, absolute and in percent of side a, with a
// 95 % interval taken from the per-session differences; the change is marked
// when its interval leaves 0. Pairing by seed takes out what the players
// themselves vary, so the interval is that of the documents' effect alone. A
// rate or a mean is compared through each session's share in it (its
// linearised value), which makes its standard error as for a sum.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "tools/adcfg/simulate_fold.h"
#include "tools/adcfg/simulate_table.h"

namespace adcfg {

/// Standard errors on each side of a change its 95 % interval spans.
inline constexpr double kIntervalSigmas = 1.959963984540054;

struct Difference {
    std::optional<double> a, b;
    double change = 0;                ///< b - a, when both exist
    std::optional<double> percent;    ///< the change in percent of a, when a is not 0
    double sigma = 0;                 ///< the standard error of the change
    double low = 0, high = 0;         ///< its 95 % interval
    bool marked = false;              ///< the interval leaves 0
};

/// `moments` are the row's over the run's `sessions` paired sessions (null: none had any).
Difference compare_row(const Row& row, const PairMoments* moments, long sessions,
                       const Figures& a_total, const Figures& b_total);

/// The side-by-side table, the two sides headed `a_name` and `b_name`.
std::string render_compare(const std::string& title, const std::string& a_name,
                           const std::string& b_name, const std::vector<Row>& rows,
                           const RunFold& run);

/// The same as JSON: both sides' figures and each row's change, percent, standard error,
/// interval and mark.
nlohmann::ordered_json compare_json(const std::vector<Row>& rows, const RunFold& run);

}  // namespace adcfg
