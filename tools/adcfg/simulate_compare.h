#pragma once
// Two runs of the same sessions (the same seeds) under two sets of documents,
// side by side. A change is marked when it is larger than the run's own
// spread: more than three standard errors of the per-session differences.
// Pairing by seed takes out what the players themselves vary, so the error is
// that of the documents' effect alone. A rate or a mean is compared through
// each session's share in it (its linearised value), which makes its standard
// error as for a sum.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/adcfg/simulate_table.h"

namespace adcfg {

inline constexpr double kMarkSigmas = 3;

struct Difference {
    std::optional<double> a, b;
    double change = 0;  ///< b - a, when both exist
    double sigma = 0;   ///< the standard error of the change
    bool marked = false;
};

/// `a` and `b` are the figures of the same sessions, in the same order, on each side.
Difference compare_row(const Row& row, const std::vector<const Figures*>& a,
                       const std::vector<const Figures*>& b, const Figures& a_total,
                       const Figures& b_total);

/// The side-by-side table, the two sides headed `a_name` and `b_name`.
std::string render_compare(const std::string& title, const std::string& a_name,
                           const std::string& b_name, const std::vector<Row>& rows,
                           const std::vector<const Figures*>& a,
                           const std::vector<const Figures*>& b, const Figures& a_total,
                           const Figures& b_total);

/// The same as JSON: both sides' figures and each row's change, standard error and mark.
nlohmann::ordered_json compare_json(const std::vector<Row>& rows,
                                    const std::vector<const Figures*>& a,
                                    const std::vector<const Figures*>& b, const Figures& a_total,
                                    const Figures& b_total);

}  // namespace adcfg
