/*
 * Puts the figures of two runs of the same sessions side by side and judges whether a difference
 * stands out from the noise. compare_row does the arithmetic for one row, and both the table and
 * the JSON go through it, so they carry the same marks. Totals give the displayed values, while
 * the per-session figures serve only for the spread.
 */
#include "tools/adcfg/simulate_compare.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

namespace adcfg {
namespace {

// Figures holds just the names that were counted, so an absent one means zero.
double get(const Figures& f, const std::string& key) {
    auto it = f.find(key);
    return it == f.end() ? 0.0 : it->second;
}

// Divides by n - 1, as for a sample: 2, 4 and 6 have mean 4 and squares summing to 8, so the
// result is 2. Fewer than two values show no spread and give 0.
double standard_deviation(const std::vector<double>& values) {
    const double n = static_cast<double>(values.size());
    if (n < 2) return 0;
    double mean = 0;
    for (double v : values) mean += v;
    mean /= n;
    double squares = 0;
    for (double v : values) squares += (v - mean) * (v - mean);
    return std::sqrt(squares / (n - 1));
}

// Each session's share in a ratio of sums: (x - r y) / mean(y).
std::vector<double> linearised(const Row& row, const std::vector<const Figures*>& sessions,
                               double ratio, const Figures& total) {
    // Take sessions with 1 of 4 and 3 of 4: the ratio is 4/8 = 0.5 and mean_y is 4, so they yield
    // (1 - 2) / 4 = -0.25 and (3 - 2) / 4 = 0.25.
    const double mean_y = get(total, row.denominator) / static_cast<double>(sessions.size());
    std::vector<double> out;
    out.reserve(sessions.size());
    for (const Figures* s : sessions)
        out.push_back((get(*s, row.numerator) - ratio * get(*s, row.denominator)) / mean_y);
    return out;
}

std::string signed_change(const Row& row, double change) {
    Row r = row;
    std::string text;
    // A percentage changes in points, so 0.025 becomes "+2.5 pt"; the sign is added last because
    // the text is built from the absolute value.
    if (row.unit == Unit::Percent) {
        char t[32];
        std::snprintf(t, sizeof t, "%.1f pt", std::fabs(change) * 100);
        text = t;
    } else {
        text = format_value(r, std::fabs(change));
    }
    return (change < 0 ? "-" : "+") + text;
}

}  // namespace

Difference compare_row(const Row& row, const std::vector<const Figures*>& a,
                       const std::vector<const Figures*>& b, const Figures& a_total,
                       const Figures& b_total) {
    Difference d;
    d.a = row_value(row, a_total);
    d.b = row_value(row, b_total);
    // Without a value on both sides, or without sessions to pair, the change stays 0 and unmarked,
    // though the values found are kept for display.
    if (!d.a || !d.b || a.size() != b.size() || a.empty()) return d;
    d.change = *d.b - *d.a;
    // Sums of the same doubles in the same order agree exactly; anything this small is rounding.
    if (std::fabs(d.change) <= 1e-12 * std::max({std::fabs(*d.a), std::fabs(*d.b), 1.0})) {
        d.change = 0;
        return d;
    }
    std::vector<double> per_session(a.size());
    if (row.denominator.empty()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            per_session[i] = get(*b[i], row.numerator) - get(*a[i], row.numerator);
        // The change is a sum over n sessions, so its error grows with sqrt(n): differences of 1
        // and 3 deviate by 1.41, giving sigma 2, and a change of 4 stays below the mark at 6.
        d.sigma = std::sqrt(static_cast<double>(a.size())) * standard_deviation(per_session);
    } else {
        const std::vector<double> za = linearised(row, a, *d.a, a_total);
        const std::vector<double> zb = linearised(row, b, *d.b, b_total);
        for (std::size_t i = 0; i < a.size(); ++i) per_session[i] = zb[i] - za[i];
        // A ratio behaves like a mean of the linearised values, so here the deviation is divided
        // by sqrt(n).
        d.sigma = standard_deviation(per_session) / std::sqrt(static_cast<double>(a.size()));
    }
    // One session has a deviation of 0 and would mark any change, so at least two are required.
    d.marked = a.size() >= 2 && std::fabs(d.change) > kMarkSigmas * d.sigma;
    return d;
}

std::string render_compare(const std::string& title, const std::string& a_name,
                           const std::string& b_name, const std::vector<Row>& rows,
                           const std::vector<const Figures*>& a,
                           const std::vector<const Figures*>& b, const Figures& a_total,
                           const Figures& b_total) {
    std::ostringstream out;
    char line[200];
    out << title << '\n' << "a: " << a_name << ", b: " << b_name << '\n';
    std::snprintf(line, sizeof line, "%-40s %14s %14s %14s\n", "", "a", "b", "change");
    out << line;
    for (const Row& row : rows) {
        if (row.depth == 0) {
            out << row.label << '\n';
            continue;
        }
        const Difference d = compare_row(row, a, b, a_total, b_total);
        const std::string label =
            std::string(static_cast<std::size_t>(row.depth) * 2, ' ') + row.label;
        const std::string change = d.a && d.b && d.change != 0 ? signed_change(row, d.change) : "";
        std::snprintf(line, sizeof line, "%-40s %14s %14s %14s%s\n", label.c_str(),
                      format_value(row, d.a).c_str(), format_value(row, d.b).c_str(),
                      change.c_str(), d.marked ? " *" : "");
        out << line;
    }
    out << "* the change is larger than " << kMarkSigmas
        << " standard errors of the per-session differences (the same seeds on both sides)\n";
    return out.str();
}

nlohmann::ordered_json compare_json(const std::vector<Row>& rows,
                                    const std::vector<const Figures*>& a,
                                    const std::vector<const Figures*>& b, const Figures& a_total,
                                    const Figures& b_total) {
    nlohmann::ordered_json changes = nlohmann::ordered_json::object();
    for (const Row& row : rows) {
        if (row.path.empty()) continue;
        const Difference d = compare_row(row, a, b, a_total, b_total);
        if (!d.a || !d.b) continue;
        // The path is read as a JSON pointer, so /x/y creates the entry y inside an object x.
        changes[nlohmann::ordered_json::json_pointer(row.path)] = {
            {"change", d.change}, {"standard_error", d.sigma}, {"marked", d.marked}};
    }
    return {{"a", rows_json(rows, a_total)},
            {"b", rows_json(rows, b_total)},
            {"changes", changes},
            {"marked_beyond_standard_errors", kMarkSigmas}};
}

}  // namespace adcfg
