// Rows of the table and the marks of a comparison: a change is marked only
// when it stands out of the per-session differences of the same seeds.
#include "tools/adcfg/simulate_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

namespace adcfg {
namespace {

struct Sides {
    RunFold fold{true};
    void add(Figures x, Figures y) {
        SessionRecord r;
        r.index = fold.sessions();
        r.a = std::move(x);
        r.b = std::move(y);
        fold.take(r);
    }
    Difference of(const Row& row) const {
        return compare_row(row, fold.moments(row), fold.sessions(), fold.totals_a(),
                           fold.totals_b());
    }
};

// Rows the fold keeps the products of: those the table shows for a network's figures.
const Row kShows{"shows", "network.fb.shows", "", Unit::Count, 1, "/shows"};
const Row kFill{"fill", "network.fb.loaded", "network.fb.answered", Unit::Percent, 1, "/fill"};
// Two rows of the table read these two figures: revenue per session and per daily user.
const Row kRevenue{"revenue", "all.revenue", "sessions", Unit::Dollars, 1, "/revenue"};

TEST(SimulateCompare, AChangeIsMarkedWhenIts95PercentIntervalOfThePairedDifferencesLeavesZero) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> shows;  // per session: a, b
        bool marked;
    };
    const Case cases[] = {
        {"the same on both sides", {{3, 3}, {5, 5}, {1, 1}}, false},
        {"every session one more", {{3, 4}, {5, 6}, {1, 2}, {7, 8}}, true},
        {"players vary a lot, the documents' effect steadily", {{0, 2}, {40, 42}, {9, 11}}, true},
        {"noise either way", {{3, 5}, {5, 3}, {1, 2}, {4, 3}}, false},
        {"one session cannot say", {{3, 9}}, false},
        // Differences 1, 1, 1, 0: change 3, standard error 1 (2.0 to 3 of them: marked now).
        {"between two and three standard errors", {{3, 4}, {5, 6}, {1, 2}, {4, 4}}, true},
        // Differences 2, 0, 0, 0: change 2, standard error 2.
        {"within two standard errors", {{1, 3}, {5, 5}, {1, 1}, {4, 4}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sides s;
        for (auto [x, y] : c.shows) s.add({{"network.fb.shows", x}}, {{"network.fb.shows", y}});
        const Difference d = s.of(kShows);
        EXPECT_EQ(d.marked, c.marked) << "change " << d.change << " sigma " << d.sigma;
        EXPECT_NEAR(d.low, d.change - 1.96 * d.sigma, 1e-3 * (1 + d.sigma));
        EXPECT_NEAR(d.high, d.change + 1.96 * d.sigma, 1e-3 * (1 + d.sigma));
    }
    Sides s;
    for (auto [x, y] : {std::pair{3.0, 4.0}, {5, 6}, {1, 2}, {4, 4}})
        s.add({{"network.fb.shows", x}}, {{"network.fb.shows", y}});
    const Difference d = s.of(kShows);
    EXPECT_DOUBLE_EQ(d.change, 3);
    EXPECT_DOUBLE_EQ(*d.percent, 3.0 / 13 * 100);
    EXPECT_DOUBLE_EQ(d.sigma, 1);
}

// Today's definitions, from every session's figures kept: the standard error of a sum's
// change is sqrt(n) times the deviation of the paired differences; a ratio's is that of
// the differences of the sessions' linearised shares over sqrt(n).
double kept_sessions_sigma(const Row& row, const std::vector<Figures>& a,
                           const std::vector<Figures>& b) {
    auto get = [](const Figures& f, const std::string& k) {
        auto it = f.find(k);
        return it == f.end() ? 0.0 : it->second;
    };
    const double n = static_cast<double>(a.size());
    auto totals = [&](const std::vector<Figures>& side, const std::string& k) {
        double t = 0;
        for (const Figures& f : side) t += get(f, k);
        return t;
    };
    std::vector<double> d;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (row.denominator.empty()) {
            d.push_back(get(b[i], row.numerator) - get(a[i], row.numerator));
            continue;
        }
        auto share = [&](const std::vector<Figures>& side, const Figures& f) {
            const double r = totals(side, row.numerator) / totals(side, row.denominator);
            return (get(f, row.numerator) - r * get(f, row.denominator)) /
                   (totals(side, row.denominator) / n);
        };
        d.push_back(share(b, b[i]) - share(a, a[i]));
    }
    double mean = 0, squares = 0;
    for (double v : d) mean += v / n;
    for (double v : d) squares += (v - mean) * (v - mean);
    const double sd = std::sqrt(squares / (n - 1));
    return row.denominator.empty() ? std::sqrt(n) * sd : sd / std::sqrt(n);
}

TEST(SimulateCompare, RunningSumsGiveTheSpreadOfKeptSessionsInAnyOrder) {
    std::mt19937 random(5);
    std::vector<Figures> a, b;
    for (int i = 0; i < 300; ++i) {
        const double answered = std::uniform_int_distribution<int>(1, 30)(random);
        const double loaded = std::binomial_distribution<int>(static_cast<int>(answered), 0.6)(random);
        const double shift = std::uniform_int_distribution<int>(-2, 3)(random);
        a.push_back({{"network.fb.loaded", loaded},
                     {"network.fb.answered", answered},
                     {"network.fb.shows", loaded * 0.37},
                     {"sessions", 1},
                     {"all.revenue", loaded * 0.006}});
        b.push_back({{"network.fb.loaded", std::max(0.0, loaded - shift)},
                     {"network.fb.answered", answered + 1},
                     {"network.fb.shows", loaded * 0.37 + shift / 7},
                     {"sessions", 1},
                     {"all.revenue", std::max(0.0, loaded - shift) * 0.006}});
    }
    Sides forward, backward;
    for (std::size_t i = 0; i < a.size(); ++i) forward.add(a[i], b[i]);
    for (std::size_t i = a.size(); i-- > 0;) backward.add(a[i], b[i]);
    for (const Row& row : {kShows, kFill, kRevenue}) {
        SCOPED_TRACE(row.label);
        const Difference f = forward.of(row), r = backward.of(row);
        EXPECT_NEAR(f.sigma, kept_sessions_sigma(row, a, b), 1e-9 * f.sigma);
        EXPECT_EQ(f.sigma, r.sigma);  // to the last bit
        EXPECT_EQ(f.change, r.change);
    }
    EXPECT_EQ(forward.fold.totals_a(), backward.fold.totals_a());
}

TEST(SimulateCompare, TheIntervalHoldsNoChangeInAbout95PercentOfRunsWithoutOne) {
    // Both sides drawn alike: the documents change nothing, the sessions' noise remains.
    int covered = 0;
    const int runs = 400;
    for (int run = 0; run < runs; ++run) {
        std::mt19937 random(static_cast<unsigned>(run));
        std::poisson_distribution<int> shows(4);
        Sides s;
        for (int i = 0; i < 50; ++i)
            s.add({{"network.fb.shows", static_cast<double>(shows(random))}},
                  {{"network.fb.shows", static_cast<double>(shows(random))}});
        covered += !s.of(kShows).marked;
    }
    EXPECT_GE(covered, runs * 90 / 100);
    EXPECT_LE(covered, runs * 99 / 100);
}

TEST(SimulateCompare, RatesAreComparedThroughEachSessionsShare) {
    Sides steady, noisy;
    for (int i = 0; i < 20; ++i) {
        // The fill rate falls from 80 % to 50 % in every session.
        steady.add({{"network.fb.loaded", 8}, {"network.fb.answered", 10}},
                   {{"network.fb.loaded", 5}, {"network.fb.answered", 10}});
        // Up in half the sessions, down in the others, the same on the whole.
        noisy.add({{"network.fb.loaded", i % 2 ? 9.0 : 5.0}, {"network.fb.answered", 10}},
                  {{"network.fb.loaded", i % 2 ? 5.0 : 9.0}, {"network.fb.answered", 10}});
    }
    const Difference s = steady.of(kFill);
    EXPECT_NEAR(s.change, -0.3, 1e-12);
    EXPECT_TRUE(s.marked);
    const Difference n = noisy.of(kFill);
    EXPECT_EQ(n.change, 0);
    EXPECT_FALSE(n.marked);
    // A rate with nothing answered on one side has no value there and no change.
    Sides empty;
    empty.add({{"network.fb.loaded", 1}, {"network.fb.answered", 2}}, {});
    empty.add({{"network.fb.loaded", 1}, {"network.fb.answered", 2}}, {});
    const Difference e = empty.of(kFill);
    EXPECT_FALSE(e.b.has_value());
    EXPECT_FALSE(e.marked);
}

TEST(SimulateTable, RowsFollowWhatTheFiguresHoldAndPrintInTheirUnits) {
    const Figures f = {{"sessions", 4},
                       {"placement.gp.requests", 10},
                       {"placement.gp.shows", 8},
                       {"placement.gp.shows.fb", 8},
                       {"placement.gp.fallbacks", 2},
                       {"placement.gp.house.gif", 2},
                       {"placement.gp.asked", 20},
                       {"placement.gp.personalized", 15},
                       {"network.fb.loaded", 3},
                       {"network.fb.answered", 4},
                       {"all.revenue", 0.0421}};
    const std::vector<Row> rows = table_rows(f);
    const std::string table = render_table("title", rows, f);
    // Each figure on a line of its own: its label, indented by depth, and its value.
    auto has_line = [&table](const std::string& label, const std::string& value) {
        std::istringstream lines(table);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(label + " ", 0) == 0 && line.size() >= value.size() &&
                line.compare(line.size() - value.size(), value.size(), value) == 0 &&
                line.find_first_not_of(' ', label.size()) == line.size() - value.size())
                return true;
        return false;
    };
    EXPECT_NE(table.find("\nPlacement gp\n"), std::string::npos) << table;
    for (auto [label, value] : {std::pair{"    fb", "8"},
                                {"    filled by the GIF house ad", "2"},
                                {"  personalised requests", "75.0%"},
                                {"  fill rate seen", "75.0%"},
                                {"  revenue per session ($)", "0.0105"},
                                {"  time to first full-screen ad (s)", "-"}})
        EXPECT_TRUE(has_line(label, value)) << label << "\n" << table;
    // Placements and networks with nothing in the figures have no rows.
    EXPECT_EQ(table.find("Placement selection"), std::string::npos);
    EXPECT_EQ(table.find("Network admob"), std::string::npos);
    const nlohmann::ordered_json j = rows_json(rows, f);
    EXPECT_EQ(j["placements"]["gp"]["shows"]["fb"], 8);
    EXPECT_EQ(j["placements"]["gp"]["fallbacks"]["gif"], 2);
    EXPECT_TRUE(j["first_ad_seconds"].is_null());  // no full-screen ad at all
}

}  // namespace
}  // namespace adcfg
