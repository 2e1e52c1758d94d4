// Rows of the table and the marks of a comparison: a change is marked only
// when it stands out of the per-session differences of the same seeds.
#include "tools/adcfg/simulate_compare.h"

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

namespace adcfg {
namespace {

struct Sides {
    std::vector<Figures> a, b;
    Figures a_total, b_total;
    std::vector<const Figures*> pa, pb;
    void add(Figures x, Figures y) {
        a.push_back(std::move(x));
        b.push_back(std::move(y));
    }
    Difference of(const Row& row) {
        a_total = {};
        b_total = {};
        pa.clear();
        pb.clear();
        for (auto& f : a) add_figures(a_total, f), pa.push_back(&f);
        for (auto& f : b) add_figures(b_total, f), pb.push_back(&f);
        return compare_row(row, pa, pb, a_total, b_total);
    }
};

const Row kShows{"shows", "shows", "", Unit::Count, 1, "/shows"};
const Row kFill{"fill", "loaded", "answered", Unit::Percent, 1, "/fill"};

TEST(SimulateCompare, AChangeIsMarkedOnlyBeyondThreeStandardErrorsOfThePairedDifferences) {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sides s;
        for (auto [x, y] : c.shows) s.add({{"shows", x}}, {{"shows", y}});
        const Difference d = s.of(kShows);
        EXPECT_EQ(d.marked, c.marked) << "change " << d.change << " sigma " << d.sigma;
    }
}

TEST(SimulateCompare, RatesAreComparedThroughEachSessionsShare) {
    Sides steady, noisy;
    for (int i = 0; i < 20; ++i) {
        // The fill rate falls from 80 % to 50 % in every session.
        steady.add({{"loaded", 8}, {"answered", 10}}, {{"loaded", 5}, {"answered", 10}});
        // Up in half the sessions, down in the others, the same on the whole.
        noisy.add({{"loaded", i % 2 ? 9.0 : 5.0}, {"answered", 10}},
                  {{"loaded", i % 2 ? 5.0 : 9.0}, {"answered", 10}});
    }
    const Difference s = steady.of(kFill);
    EXPECT_NEAR(s.change, -0.3, 1e-12);
    EXPECT_TRUE(s.marked);
    const Difference n = noisy.of(kFill);
    EXPECT_EQ(n.change, 0);
    EXPECT_FALSE(n.marked);
    // A rate with nothing answered on one side has no value there and no change.
    Sides empty;
    empty.add({{"loaded", 1}, {"answered", 2}}, {});
    empty.add({{"loaded", 1}, {"answered", 2}}, {});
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
