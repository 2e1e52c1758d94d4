#pragma once
// The figures of a run as the maker reads them: one row per figure, per
// placement and per network, printed as a table or given as JSON. A row is a
// sum over the sessions, or a ratio of two sums (a rate, a share, a mean), so
// the same rows come out however the sessions were grouped into processes or
// shards.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/adcfg/simulate_figures.h"

namespace adcfg {

enum class Unit { Count, Ratio, Percent, Seconds, Dollars };

struct Row {
    std::string label;
    std::string numerator;
    std::string denominator;  ///< empty: the row is the sum itself
    Unit unit = Unit::Count;
    int depth = 0;     ///< 0: a heading
    std::string path;  ///< where the value sits in the JSON, "/placements/selection/requests"
    double scale = 1;  ///< the value is the sum or ratio times this (sessions a user-day, say)
};

/// The rows worth showing for figures `totals` (the sum over every session, of both sides
/// in a comparison): every placement, network and house ad that appears.
/// `sessions_per_day` turns a session's revenue into a daily user's.
std::vector<Row> table_rows(const Figures& totals, double sessions_per_day = 3);

/// The row's value over `totals`; nothing for a ratio over 0 (a heading has none).
std::optional<double> row_value(const Row& row, const Figures& totals);

/// The row's value as printed: "1234", "0.42", "71.2%", "35.2", "12.04"; "-" for none.
std::string format_value(const Row& row, std::optional<double> value);

/// The rows' values as one JSON object by their paths.
nlohmann::ordered_json rows_json(const std::vector<Row>& rows, const Figures& totals);

/// A whole table: `title`, then one line per row.
std::string render_table(const std::string& title, const std::vector<Row>& rows,
                         const Figures& totals);

}  // namespace adcfg
