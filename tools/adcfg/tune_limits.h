#pragma once
// What a search over documents aims at and what it must keep: the objective
// and the player's limits, each a row over the sessions' figures like the
// rows `adcfg simulate` prints, so they are compared with the same paired
// intervals.
//
// A limit is NAME<=VALUE, NAME>=VALUE or NAME=VALUE. VALUE is a number, judged
// against the candidate's value over its sessions, or "start": no worse than
// the start document on the same seeds, broken only when the paired change's
// 95 % interval lies wholly on the wrong side (a candidate that changes nothing
// the limit reads must not fail it by the noise of a few sessions).
#include <optional>
#include <string>
#include <vector>

#include "tools/adcfg/simulate_fold.h"
#include "tools/adcfg/simulate_table.h"

namespace adcfg {

enum class Objective { Revenue, RevenuePerUserDay };

/// "revenue" or "revenue-per-user-day"; throws std::runtime_error on any other name.
Objective objective_named(const std::string& name);
/// The objective's row: revenue per session, or per daily user (`sessions_per_day` of them).
Row objective_row(Objective objective, double sessions_per_day);

struct Limit {
    std::string name;  ///< "fullscreen_per_minute"
    Row row;
    enum Op { AtMost, AtLeast, Equal } op = AtMost;
    std::optional<double> value;  ///< none: the start document's own level
    /// "fullscreen_per_minute<=1"
    std::string text() const;
};

/// Parses "NAME<=VALUE" (or >=, =). Throws std::runtime_error naming the known measures.
Limit parse_limit(const std::string& text);

/// The limits used when none are given (see tools/adcfg/README.md).
std::vector<Limit> default_limits();

/// The figures every objective and measure reads, so a search keeps only these per session.
std::vector<std::string> measured_figures();

/// How far a candidate breaks `limit` over the sessions of `fold` (a: the start document,
/// b: the candidate): 0 when it keeps it, else the breach in the row's units (for a limit
/// of "start", the part of the interval beyond 0).
double limit_breach(const Limit& limit, const RunFold& fold);

}  // namespace adcfg
