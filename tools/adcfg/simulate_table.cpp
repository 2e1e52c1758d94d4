/*
 * Turns a run's summed figures into the rows a reader sees, and those rows into a text table or
 * JSON. table_rows looks at which figure keys are present and lists rows that hold keys, labels
 * and JSON paths but no values. rows_json and render_table walk such a list later and ask
 * row_value for the values, so one list can be applied to several sets of figures. A mistyped key
 * raises no error: a missing sum counts as 0, and a ratio over it has no value.
 */
#include "tools/adcfg/simulate_table.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_networks.h"

namespace adcfg {
namespace {

// Names as they stand in the figure keys, in the order of the table; a placement that is not
// listed gets no rows.
const char* const kPlacements[] = {
    "selection",     "gp",           "exit",   "banner", "rewarded", "native loading",
    "native splash", "native panel", "splash", "unknown"};
const std::pair<const char*, const char*> kHouseAds[] = {
    {"startapp", "filled by StartApp"},
    {"gif", "filled by the GIF house ad"},
    {"fullscreen", "filled by the full-screen house ad"},
    {"none", "not filled"}};

const char* const kFormats[] = {"interstitial", "rewarded", "banner", "native"};
const std::pair<const char*, const char*> kAuditChecks[] = {
    {"back to back (under 30 s apart)", "back_to_back"},
    {"within 3 s of a mission's start", "at_mission_start"},
    {"while the mission runs", "while_mission_runs"},
    {"before the player's first press", "before_first_press"},
    {"not closed within 15 s", "not_closable"}};

// Presence counts, not the value: a figure that is there with 0 still gets its row.
bool has(const Figures& f, const std::string& key) {
    return f.count(key) != 0;
}

bool has_prefix(const Figures& f, const std::string& prefix) {
    // The map is sorted, so if some key starts with the prefix, the first key not below the prefix
    // does: for "placement.gp." the search passes "placement.exit.shows" and stops at
    // "placement.gp.requests".
    auto it = f.lower_bound(prefix);
    return it != f.end() && it->first.rfind(prefix, 0) == 0;
}

std::string json_key(std::string name) {
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

void placement_rows(std::vector<Row>& rows, const Figures& f, const std::string& name) {
    // Figure keys keep the name's spaces while JSON paths get underscores: "native splash" reads
    // "placement.native splash.shows" and writes "/placements/native_splash/shows/total".
    const std::string p = "placement." + name + ".";
    const std::string j = "/placements/" + json_key(name) + "/";
    const bool banner = name == "banner";
    rows.push_back({"Placement " + name, "", "", Unit::Count, 0, ""});
    rows.push_back({"requests", p + "requests", "", Unit::Count, 1, j + "requests"});
    // The sum goes to "shows/total" because the networks' counts sit beside it: "shows" has to be
    // an object and could not be a number as well.
    rows.push_back(
        {banner ? "impressions" : "shows", p + "shows", "", Unit::Count, 1, j + "shows/total"});
    for (const auto& network : platform::ads::ad_networks())
        if (const std::string& n = network.token; has(f, p + "shows." + n))
            rows.push_back({n, p + "shows." + n, "", Unit::Count, 2, j + "shows/" + n});
    if (has(f, p + "fallbacks")) {
        rows.push_back(
            {"fallbacks to house ads", p + "fallbacks", "", Unit::Count, 1, j + "fallbacks/total"});
        for (auto [key, label] : kHouseAds)
            if (has(f, p + "house." + key))
                rows.push_back(
                    {label, p + "house." + key, "", Unit::Count, 2, j + "fallbacks/" + key});
    }
    // Loads may have no show to go with them; the ratio then has no value and prints "-".
    if (has(f, p + "loads") && !banner)
        rows.push_back({"loads started per show", p + "loads", p + "shows", Unit::Ratio, 1,
                        j + "loads_per_show"});
    // The rewarded placement gets this row even without the figure, and then reads 0; others need
    // the key.
    if (has(f, p + "rewards") || name == "rewarded")
        rows.push_back({"rewards paid", p + "rewards", "", Unit::Count, 1, j + "rewards_paid"});
    // A mean kept as sum and count: 36 s over a count of 3 is 12.0.
    if (has(f, p + "first_n"))
        rows.push_back({"time to first ad (s)", p + "first_s", p + "first_n", Unit::Seconds, 1,
                        j + "first_ad_seconds"});
    if (has(f, p + "asked"))
        rows.push_back({"personalised requests", p + "personalized", p + "asked", Unit::Percent, 1,
                        j + "personalised_share"});
}

}  // namespace

// Rows added without a test of `f` are in the list whatever the figures, with 0 or "-" where one
// is missing. Paths must be distinct, and none may lead through another's value, or rows_json
// would overwrite a value or throw.
std::vector<Row> table_rows(const Figures& f, double sessions_per_day) {
    std::vector<Row> rows;
    rows.push_back({"Sessions", "", "", Unit::Count, 0, ""});
    rows.push_back({"sessions", "sessions", "", Unit::Count, 1, "/sessions"});
    rows.push_back({"seconds played per session", "session.seconds", "sessions", Unit::Seconds, 1,
                    "/seconds_per_session"});
    rows.push_back({"estimated revenue ($)", "all.revenue", "", Unit::Dollars, 1, "/revenue"});
    rows.push_back({"revenue per session ($)", "all.revenue", "sessions", Unit::Dollars, 1,
                    "/revenue_per_session"});
    // The same ratio as the row above, scaled: $12 over 300 sessions is 0.04 a session and, at 3
    // sessions a day, 0.12 a daily user.
    rows.push_back({"revenue per daily user ($)", "all.revenue", "sessions", Unit::Dollars, 1,
                    "/revenue_per_daily_user", sessions_per_day});
    rows.push_back({"impressions per session", "", "", Unit::Count, 1, ""});
    for (const char* format : kFormats)
        rows.push_back({format, std::string("all.shows.") + format, "sessions", Unit::Ratio, 2,
                        std::string("/impressions_per_session/") + format});
    // Count over seconds, times 60: 30 ads in 1800 s give 1.00 a minute.
    rows.push_back({"full-screen ads per session-minute", "all.fullscreen", "session.seconds",
                    Unit::Ratio, 1, "/fullscreen_per_session_minute", 60});
    rows.push_back({"time to first full-screen ad (s)", "all.first_ad_s", "all.first_ad_n",
                    Unit::Seconds, 1, "/first_ad_seconds"});
    rows.push_back({"personalised requests", "all.personalized", "all.requests", Unit::Percent, 1,
                    "/personalised_share"});
    if (has(f, "all.loads_after_withdrawal")) {
        rows.push_back({"loads after a withdrawal", "all.loads_after_withdrawal", "", Unit::Count,
                        1, "/after_withdrawal/loads"});
        rows.push_back({"personalised among them", "all.personalized_after_withdrawal", "",
                        Unit::Count, 2, "/after_withdrawal/personalised"});
    }
    for (const char* name : kPlacements)
        if (has_prefix(f, std::string("placement.") + name + ".")) placement_rows(rows, f, name);
    for (const auto& network : platform::ads::ad_networks()) {
        const std::string& n = network.token;
        const std::string k = std::string("network.") + n + ".";
        if (!has_prefix(f, k)) continue;
        const std::string j = std::string("/networks/") + n + "/";
        rows.push_back({std::string("Network ") + n, "", "", Unit::Count, 0, ""});
        rows.push_back({"loads", k + "loads", "", Unit::Count, 1, j + "loads"});
        rows.push_back({"personalised loads", k + "personalized", k + "loads", Unit::Percent, 2,
                        j + "personalised_share"});
        // Divided by "answered", not by "loads", so the two percentages of this block have
        // different bases.
        rows.push_back(
            {"fill rate seen", k + "loaded", k + "answered", Unit::Percent, 1, j + "fill_rate"});
        rows.push_back({"shows", k + "shows", "", Unit::Count, 1, j + "shows/total"});
        for (const char* format : kFormats)
            if (has(f, k + "shows." + format))
                rows.push_back(
                    {format, k + "shows." + format, "", Unit::Count, 2, j + "shows/" + format});
        rows.push_back(
            {"estimated revenue ($)", k + "revenue", "", Unit::Dollars, 1, j + "revenue"});
        // Revenue per thousand shows: $1.50 over 600 shows is 0.0025 each, times 1000 is 2.50.
        rows.push_back(
            {"realised eCPM ($)", k + "revenue", k + "shows", Unit::Dollars, 1, j + "ecpm", 1000});
        for (const char* format : kFormats) {
            const std::string fk = std::string(".") + format;
            // Answers without a show are enough for the block: it then has 0 impressions and "-"
            // for the eCPM.
            if (!has(f, k + "shows" + fk) && !has(f, k + "answered" + fk)) continue;
            const std::string fj = j + "formats/" + format + "/";
            // A heading below depth 0: with no numerator it prints an empty value, and with no
            // path it stays out of the JSON.
            rows.push_back({std::string("by format: ") + format, "", "", Unit::Count, 1, ""});
            rows.push_back(
                {"impressions", k + "shows" + fk, "", Unit::Count, 2, fj + "impressions"});
            rows.push_back({"fill rate seen", k + "loaded" + fk, k + "answered" + fk, Unit::Percent,
                            2, fj + "fill_rate"});
            rows.push_back(
                {"revenue ($)", k + "revenue" + fk, "", Unit::Dollars, 2, fj + "revenue"});
            rows.push_back({"realised eCPM ($)", k + "revenue" + fk, k + "shows" + fk,
                            Unit::Dollars, 2, fj + "ecpm", 1000});
        }
    }
    rows.push_back({"Ad experience (interstitials and house ads)", "", "", Unit::Count, 0, ""});
    // Two sums for each check: 6 under "audit." and 2 under "audit_sessions." in 50 sessions print
    // as 6 and 4.0%.
    for (auto [label, key] : kAuditChecks) {
        rows.push_back({label, std::string("audit.") + key, "", Unit::Count, 1,
                        std::string("/audit/") + key + "/count"});
        rows.push_back({"share of sessions", std::string("audit_sessions.") + key, "sessions",
                        Unit::Percent, 2, std::string("/audit/") + key + "/session_share"});
    }
    rows.push_back({"Player", "", "", Unit::Count, 0, ""});
    const std::pair<const char*, const char*> kPlayer[] = {
        {"menu visits", "menu_visits"},
        {"missions won", "missions_won"},
        {"missions lost", "missions_lost"},
        {"pauses", "pauses"},
        {"coin-shop videos asked", "shop_videos"}};
    for (auto [label, key] : kPlayer)
        rows.push_back({label, std::string("player.") + key, "", Unit::Count, 1,
                        std::string("/player/") + key});
    rows.push_back({"consent refused", "player.consent_refused", "sessions", Unit::Percent, 1,
                    "/player/consent_refused_share"});
    rows.push_back({"left by the exit dialog", "player.left_by_exit", "sessions", Unit::Percent, 1,
                    "/player/left_by_exit_share"});
    if (has(f, "player.left_by_fatigue"))
        rows.push_back({"left early, tired of the ads", "player.left_by_fatigue", "sessions",
                        Unit::Percent, 1, "/player/left_by_fatigue_share"});
    return rows;
}

std::optional<double> row_value(const Row& row, const Figures& f) {
    if (row.numerator.empty()) return std::nullopt;
    auto get = [&f](const std::string& key) {
        auto it = f.find(key);
        return it == f.end() ? 0.0 : it->second;
    };
    const double num = get(row.numerator);
    if (row.denominator.empty()) return num * row.scale;
    const double den = get(row.denominator);
    // Covers a missing denominator too; dividing would give infinity or NaN, for which JSON has no
    // number.
    if (den == 0) return std::nullopt;
    return num / den * row.scale;
}

std::string format_value(const Row& row, std::optional<double> v) {
    if (!v) return row.numerator.empty() ? "" : "-";
    char text[64];
    switch (row.unit) {
        case Unit::Count:
            // Sums are doubles, so a count within 1e-9 of a whole number prints as one: 1234 as
            // "1234", but 2.5 as "2.50".
            std::snprintf(text, sizeof text,
                          std::fabs(*v - std::round(*v)) < 1e-9 ? "%.0f" : "%.2f", *v);
            break;
        case Unit::Ratio:
            std::snprintf(text, sizeof text, "%.2f", *v);
            break;
        case Unit::Percent:
            // Scaled for print alone: the JSON keeps the share, 0.712 where the table says 71.2%.
            std::snprintf(text, sizeof text, "%.1f%%", *v * 100);
            break;
        case Unit::Seconds:
            std::snprintf(text, sizeof text, "%.1f", *v);
            break;
        case Unit::Dollars:
            // A session earns cents: those need two more places than a run's dollars.
            std::snprintf(text, sizeof text, *v != 0 && std::fabs(*v) < 1 ? "%.4f" : "%.2f", *v);
            break;
    }
    return text;
}

nlohmann::ordered_json rows_json(const std::vector<Row>& rows, const Figures& totals) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Row& row : rows) {
        if (row.path.empty()) continue;
        const auto v = row_value(row, totals);
        // Through a JSON pointer the library makes the objects on the way. A ratio without a value
        // is written as null, so that its path is there all the same.
        out[nlohmann::ordered_json::json_pointer(row.path)] =
            v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
    }
    return out;
}

std::string render_table(const std::string& title, const std::vector<Row>& rows,
                         const Figures& totals) {
    std::ostringstream out;
    out << title << '\n';
    char line[160];
    for (const Row& row : rows) {
        if (row.depth == 0) {
            out << row.label << '\n';
            continue;
        }
        // The indent is part of the label's 40 columns, so values line up at all depths: "shows"
        // at depth 1 starts after 2 spaces and its value ends in column 55.
        const std::string label =
            std::string(static_cast<std::size_t>(row.depth) * 2, ' ') + row.label;
        std::snprintf(line, sizeof line, "%-40s %14s\n", label.c_str(),
                      format_value(row, row_value(row, totals)).c_str());
        out << line;
    }
    return out.str();
}

}  // namespace adcfg
