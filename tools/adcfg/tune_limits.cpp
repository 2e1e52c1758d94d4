/*
 * Turns objective names and limit texts into rows over the sessions' figures, and measures how far
 * a candidate breaks a limit. A table of measures, built on first use and only read afterwards,
 * gives each limit name its row; parse_limit copies that row into the Limit, and default_limits
 * goes through the same parser. measured_figures lists what the rows read, so that the figures can
 * be gathered beforehand. limit_breach then judges a fold of start and candidate sessions, by the
 * candidate's own value or by the paired interval.
 */
#include "tools/adcfg/tune_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "tools/adcfg/simulate_compare.h"

namespace adcfg {
namespace {

struct Measure {
    const char* name;
    Row row;
};

// Per session or per minute, so a limit means the same for any number of sessions.
const std::vector<Measure>& measures() {
    static const std::vector<Measure> kMeasures = [] {
        // The trailing numbers convert seconds to minutes: 3 ads in 180 seconds are 3 / 180 * 60 =
        // 1 per minute, and 180 seconds in one session are 180 / 60 = 3 minutes.
        std::vector<Measure> m = {
            {"fullscreen_per_minute",
             {"full-screen ads per session-minute", "all.fullscreen", "session.seconds",
              Unit::Ratio, 1, "/fullscreen_per_session_minute", 60}},
            {"session_minutes",
             {"minutes played per session", "session.seconds", "sessions", Unit::Ratio, 1,
              "/session_minutes", 1.0 / 60}},
            {"personalised_share",
             {"personalised requests", "all.personalized", "all.requests", Unit::Percent, 1,
              "/personalised_share"}},
            {"left_by_fatigue",
             {"left early, tired of the ads", "player.left_by_fatigue", "sessions",
              Unit::Percent, 1, "/player/left_by_fatigue_share"}},
        };
        // The limit's name is also the end of the figure's key, so back_to_back reads
        // audit.back_to_back; a name added here needs a figure of that name.
        for (const char* check : {"back_to_back", "at_mission_start", "while_mission_runs",
                                  "before_first_press", "not_closable"})
            m.push_back({check,
                         {std::string(check) + " per session", std::string("audit.") + check,
                          "sessions", Unit::Ratio, 1,
                          std::string("/audit/") + check + "/per_session"}});
        return m;
    }();
    return kMeasures;
}

std::string known_names() {
    std::string out;
    for (const Measure& m : measures()) out += (out.empty() ? "" : ", ") + std::string(m.name);
    return out;
}

std::string number_text(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

Objective objective_named(const std::string& name) {
    if (name == "revenue") return Objective::Revenue;
    if (name == "revenue-per-user-day") return Objective::RevenuePerUserDay;
    throw std::runtime_error("--objective must be revenue or revenue-per-user-day, not " + name);
}

// Both objectives divide the same two figures, and the daily one also carries sessions_per_day as
// its factor. The sessions played are the same for either; only the scale of the result differs.
Row objective_row(Objective objective, double sessions_per_day) {
    if (objective == Objective::Revenue)
        return {"revenue per session ($)", "all.revenue", "sessions", Unit::Dollars, 1,
                "/revenue_per_session"};
    return {"revenue per daily user ($)", "all.revenue", "sessions", Unit::Dollars, 1,
            "/revenue_per_daily_user", sessions_per_day};
}

// Prints the stored value, not the text that was typed: personalised_share>=80 comes back as
// personalised_share>=0.8, and == comes back as =.
std::string Limit::text() const {
    return name + (op == AtMost ? "<=" : op == AtLeast ? ">=" : "=") +
           (value ? number_text(*value) : "start");
}

// The name is all the text before the first operator character and must match a measure exactly,
// as blanks are not trimmed.
Limit parse_limit(const std::string& text) {
    const std::size_t at = text.find_first_of("<>=");
    if (at == std::string::npos || at == 0)
        throw std::runtime_error("--limit must be NAME<=VALUE, NAME>=VALUE or NAME=VALUE, not " +
                                 text);
    Limit limit;
    limit.name = text.substr(0, at);
    std::string rest = text.substr(at);
    // The two-character operators are matched whole, so a lone < or >, at which the search above
    // also stops, falls through to the error.
    if (rest.starts_with("<=")) {
        limit.op = Limit::AtMost;
        rest.erase(0, 2);
    } else if (rest.starts_with(">=")) {
        limit.op = Limit::AtLeast;
        rest.erase(0, 2);
    } else if (rest.starts_with("=")) {
        limit.op = Limit::Equal;
        rest.erase(0, rest.starts_with("==") ? 2 : 1);
    } else {
        throw std::runtime_error("--limit " + text + ": the operator is <=, >= or =");
    }
    const auto m = std::find_if(measures().begin(), measures().end(),
                                [&](const Measure& x) { return limit.name == x.name; });
    if (m == measures().end())
        throw std::runtime_error("--limit " + text + ": no measure " + limit.name +
                                 " (known: " + known_names() + ")");
    limit.row = m->row;
    // The word start leaves the value unset, which is what makes limit_breach compare with the
    // start document. For a percent measure a number above 1 is divided by 100, so 80 becomes 0.8,
    // while 1 stays 1 and means the whole.
    if (rest != "start") {
        char* end = nullptr;
        const double v = std::strtod(rest.c_str(), &end);
        // strtod stops at the first character it cannot read, so "1.5x" is caught by the end
        // check. Empty text would pass that check and needs its own test, and "inf" and "nan"
        // parse but are not finite.
        if (rest.empty() || end != rest.c_str() + rest.size() || !std::isfinite(v))
            throw std::runtime_error("--limit " + text + ": the value is a number or start");
        // A share is written as a share, 0.8, or in percent, 80.
        limit.value = limit.row.unit == Unit::Percent && v > 1 ? v / 100 : v;
    }
    return limit;
}

std::vector<Limit> default_limits() {
    return {parse_limit("fullscreen_per_minute<=start"), parse_limit("back_to_back<=start"),
            parse_limit("session_minutes>=start"), parse_limit("personalised_share>=start")};
}

// Starts with the objectives' figures and adds each measure's once, since several share sessions.
// A new measure in the table is picked up here without further change.
std::vector<std::string> measured_figures() {
    std::vector<std::string> out = {"all.revenue", "sessions"};
    for (const Measure& m : measures())
        for (const std::string& key : {m.row.numerator, m.row.denominator})
            if (!key.empty() && std::find(out.begin(), out.end(), key) == out.end())
                out.push_back(key);
    return out;
}

double limit_breach(const Limit& limit, const RunFold& fold) {
    const Figures a = fold.totals_a(), b = fold.totals_b();
    if (limit.value) {
        const std::optional<double> v = row_value(limit.row, b);
        if (!v) return 0;  // nothing to divide by: no session reached what the limit reads
        // Within rounding of the bound is on it: a share of exactly 0 must keep "=0".
        const double slack = 1e-12 * std::max(1.0, std::fabs(*limit.value));
        // Opposite in sign: a value of 1.2 against a bound of 1 is over by 0.2 and under by -0.2,
        // so at most one of them can exceed the slack.
        const double over = *v - *limit.value, under = *limit.value - *v;
        switch (limit.op) {
            case Limit::AtMost: return over > slack ? over : 0;
            case Limit::AtLeast: return under > slack ? under : 0;
            case Limit::Equal: return std::fabs(over) > slack ? std::fabs(over) : 0;
        }
        return 0;
    }
    // Judges the paired change from start to candidate. The result is the end of the interval
    // nearer 0, the smallest breach the interval allows: [0.1, 0.3] breaks an upper limit by 0.1,
    // and [-0.5, -0.2] breaks a lower one by 0.2.
    const Difference d = compare_row(limit.row, fold.moments(limit.row), fold.sessions(), a, b);
    if (!d.marked) return 0;
    switch (limit.op) {
        case Limit::AtMost: return d.low > 0 ? d.low : 0;
        case Limit::AtLeast: return d.high < 0 ? -d.high : 0;
        // Relies on a marked interval lying wholly on one side of 0: when its low end is not above
        // 0, its high end is below it and the negated value is positive.
        case Limit::Equal: return d.low > 0 ? d.low : -d.high;
    }
    return 0;
}

}  // namespace adcfg
