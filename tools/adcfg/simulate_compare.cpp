/*
 * Works out how each figure changes from side a to side b and how sure that change is, then prints
 * it as a table or as JSON. Both outputs go through compare_row, which takes the totals for the
 * change and the paired per-session moments for its spread. Plain sums and ratios get their spread
 * in different ways, but end in the same interval and mark. The pairing relies on session i having
 * the same seed on both sides.
 */
#include "tools/adcfg/simulate_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

namespace adcfg {
namespace {

// A figure that was never recorded counts as 0.
double get(const Figures& f, const std::string& key) {
    auto it = f.find(key);
    return it == f.end() ? 0.0 : it->second;
}

// The sum of the squared per-session differences of a plain sum: (xb - xa)^2, added up
// exactly before it is rounded.
double squared_sum_differences(const PairMoments& m) {
    // With xa 1, 2 and xb 2, 4 this is 20 - 2 * 10 + 5 = 5, the same as 1 + 4 from the
    // differences.
    return (m.xb_xb - m.xa_xb.twice() + m.xa_xa).value();
}

// The same for a ratio r = X / Y, whose session i has the share (x_i - r y_i) / mean(y):
// the difference of the shares is c . (xa, ya, xb, yb) with c as below.
double squared_sum_linearised(const PairMoments& m, double ra, double rb, double mean_ya,
                              double mean_yb) {
    // Both means are divisors and must not be 0. The signs come from taking b's share minus a's.
    const double c1 = -1 / mean_ya, c2 = ra / mean_ya, c3 = 1 / mean_yb, c4 = -rb / mean_yb;
    // The square of the four-term sum multiplied out: four squares, and six cross products counted
    // twice. This way totals are enough and no session has to be kept.
    const double q = c1 * c1 * m.xa_xa.value() + c2 * c2 * m.ya_ya.value() +
                     c3 * c3 * m.xb_xb.value() + c4 * c4 * m.yb_yb.value() +
                     2 * (c1 * c2 * m.xa_ya.value() + c1 * c3 * m.xa_xb.value() +
                          c1 * c4 * m.xa_yb.value() + c2 * c3 * m.xb_ya.value() +
                          c2 * c4 * m.ya_yb.value() + c3 * c4 * m.xb_yb.value());
    // Rounding can leave a tiny negative value, which would turn the later square root into NaN.
    return std::max(q, 0.0);
}

// The sign is put on separately, so the value is formatted from its magnitude. A percent row
// changes in points: 0.0123 gives +1.2 pt.
std::string signed_change(const Row& row, double change) {
    std::string text;
    if (row.unit == Unit::Percent) {
        char t[32];
        std::snprintf(t, sizeof t, "%.1f pt", std::fabs(change) * 100);
        text = t;
    } else {
        text = format_value(row, std::fabs(change));
    }
    return (change < 0 ? "-" : "+") + text;
}

std::string percent_text(const Difference& d) {
    // There is no percentage when a is 0, since nothing can be divided by it.
    if (!d.percent) return "";
    char t[32];
    std::snprintf(t, sizeof t, "%+.1f%%", *d.percent);
    return t;
}

// "[-1.2, +3.4]" in the row's units.
std::string interval_text(const Row& row, const Difference& d) {
    auto one = [&row](double v) {
        if (v == 0) return std::string("0");
        if (row.unit == Unit::Percent) {
            char t[32];
            std::snprintf(t, sizeof t, "%+.1f", v * 100);
            return std::string(t);
        }
        return signed_change(row, v);
    };
    return "[" + one(d.low) + ", " + one(d.high) + "]";
}

}  // namespace

// Returns early, with no interval worked out, when a side has no value or the change is only
// rounding. Moments are in raw units while the row's values are scaled, so the spread is computed
// unscaled and scaled at the end.
Difference compare_row(const Row& row, const PairMoments* m, long sessions,
                       const Figures& a_total, const Figures& b_total) {
    Difference d;
    d.a = row_value(row, a_total);
    d.b = row_value(row, b_total);
    if (!d.a || !d.b || sessions < 1) return d;
    d.change = *d.b - *d.a;
    // Sums of the same doubles agree exactly; anything this small is rounding.
    if (std::fabs(d.change) <= 1e-12 * std::max({std::fabs(*d.a), std::fabs(*d.b), 1.0})) {
        d.change = 0;
        if (*d.a != 0) d.percent = 0;
        return d;
    }
    // Dividing by the magnitude keeps the sign of the change: from -10 to -5 is +50%.
    if (*d.a != 0) d.percent = d.change / std::fabs(*d.a) * 100;
    const double n = static_cast<double>(sessions);
    // One session has no spread, and n - 1 would be 0.
    if (m && sessions >= 2) {
        if (row.denominator.empty()) {
            const double change = d.change / row.scale;
            // Sample variance of the differences. For differences 1 and 2, the squares sum to 5
            // and the change is 3, so (5 - 9 / 2) / 1 = 0.5.
            const double variance =
                std::max(squared_sum_differences(*m) - change * change / n, 0.0) / (n - 1);
            // The change is a sum of n differences, so its variance is n times theirs: sqrt(2 *
            // 0.5) = 1 in that example.
            d.sigma = std::sqrt(n * variance);
        } else {
            // The shares' differences add up to 0, so their variance is their squares' mean.
            const double q = squared_sum_linearised(*m, *d.a / row.scale, *d.b / row.scale,
                                                    get(a_total, row.denominator) / n,
                                                    get(b_total, row.denominator) / n);
            // Standard error of a mean, as a ratio's change is the average of the share
            // differences and not their sum.
            d.sigma = std::sqrt(q / (n - 1)) / std::sqrt(n);
        }
    }
    // The absolute scale keeps sigma from going negative, which would swap low and high.
    d.sigma *= std::fabs(row.scale);
    d.low = d.change - kIntervalSigmas * d.sigma;
    d.high = d.change + kIntervalSigmas * d.sigma;
    // Marked only when the whole interval lies on one side of 0; a bound of exactly 0 does not
    // count.
    d.marked = sessions >= 2 && (d.low > 0 || d.high < 0);
    return d;
}

std::string render_compare(const std::string& title, const std::string& a_name,
                           const std::string& b_name, const std::vector<Row>& rows,
                           const RunFold& run) {
    const Figures a_total = run.totals_a(), b_total = run.totals_b();
    std::ostringstream out;
    char line[260];
    out << title << '\n' << "a: " << a_name << ", b: " << b_name << '\n';
    std::snprintf(line, sizeof line, "%-40s %14s %14s %14s %9s  %s\n", "", "a", "b", "change",
                  "%", "95% interval");
    out << line;
    for (const Row& row : rows) {
        // Rows of depth 0 are headings and have no figures.
        if (row.depth == 0) {
            out << row.label << '\n';
            continue;
        }
        const Difference d = compare_row(row, run.moments(row), run.sessions(), a_total, b_total);
        const std::string label =
            std::string(static_cast<std::size_t>(row.depth) * 2, ' ') + row.label;
        // A missing side or a change rounded to 0 leaves the last three columns blank.
        const bool changed = d.a && d.b && d.change != 0;
        const std::string change = changed ? signed_change(row, d.change) : "";
        std::snprintf(line, sizeof line, "%-40s %14s %14s %14s %9s  %s%s\n", label.c_str(),
                      format_value(row, d.a).c_str(), format_value(row, d.b).c_str(),
                      change.c_str(), changed ? percent_text(d).c_str() : "",
                      changed && run.sessions() >= 2 ? interval_text(row, d).c_str() : "",
                      d.marked ? " *" : "");
        std::string text = line;
        // No trailing blanks where a row has no change.
        const std::size_t end = text.find_last_not_of(" \n");
        out << text.substr(0, end + 1) << '\n';
    }
    out << "* the 95% interval of the change leaves 0 (from the per-session differences of the "
           "same seeds on both sides)\n";
    return out.str();
}

nlohmann::ordered_json compare_json(const std::vector<Row>& rows, const RunFold& run) {
    const Figures a_total = run.totals_a(), b_total = run.totals_b();
    nlohmann::ordered_json changes = nlohmann::ordered_json::object();
    for (const Row& row : rows) {
        // Rows without a path have no place in the JSON.
        if (row.path.empty()) continue;
        const Difference d = compare_row(row, run.moments(row), run.sessions(), a_total, b_total);
        if (!d.a || !d.b) continue;
        // The path is a JSON pointer, so /x/y creates the nested objects it needs.
        changes[nlohmann::ordered_json::json_pointer(row.path)] = {
            {"change", d.change},
            {"percent", d.percent ? nlohmann::ordered_json(*d.percent) : nullptr},
            {"standard_error", d.sigma},
            {"interval", {d.low, d.high}},
            {"marked", d.marked}};
    }
    return {{"a", rows_json(rows, a_total)},
            {"b", rows_json(rows, b_total)},
            {"changes", changes},
            {"interval_level", 0.95}};
}

}  // namespace adcfg
