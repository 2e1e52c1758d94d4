// The report page as a reader opens it: Chromium, headless and without a
// network, draws every chart with no script error, and each chart holds the
// numbers of the run's JSON document; the page keeps the document whole
// whatever its names hold.
#include "tools/adcfg/simulate_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "tests/support/shell_command.h"

// A namespace of its own: the folder's tests build as one unit, and their neighbours have
// helpers of the same names.
namespace simulate_report_test {

namespace fs = std::filesystem;
using nlohmann::json;

// BUSGAME_BIN_DIR has to be a string literal, because the compiler joins it to "/adcfg" without an
// operator+.
const std::string kAdcfg = BUSGAME_BIN_DIR "/adcfg";
const std::string kAssets = BUSGAME_SOURCE_ASSETS;
// Built from kAssets, so it must stay below it: constants of one source file are initialised in
// the order they are written.
const std::string kShipped = kAssets + "/server/config/BusSim_full.xml";
const std::string kRoundRobin = kAssets + "/simulate/BusSim_full_round_robin.xml";

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The ampersand comes last so that an escaped entity is undone only once: "&amp;lt;" becomes
// "&lt;" and not "<". Searching on from at + 1 steps over the character just put in, so
// "&amp;amp;" ends as "&amp;".
std::string unescape(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (auto [entity, c] : entities)
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), c);
    return text;
}

// The page after its scripts ran, as Chromium's --dump-dom gives it.
struct DrawnPage {
    std::string dom;
    // Looks only at the first tag that matches. A missing tag, a missing attribute and an empty
    // value all give "", so a caller cannot tell them apart. Both arguments go into a regular
    // expression as they are. The space before the name keeps "status" from matching inside
    // "data-status".
    std::string attribute(const std::string& tag_pattern, const std::string& name) const {
        std::smatch tag;
        if (!std::regex_search(dom, tag, std::regex("<" + tag_pattern + "[^>]*>"))) return "";
        std::smatch value;
        // A named copy, because the matches in `value` point into this string and are read after
        // the search.
        const std::string t = tag.str();
        if (!std::regex_search(t, value, std::regex(" " + name + "=\"([^\"]*)\""))) return "";
        return unescape(value[1].str());
    }
    // Null when the page has no such figure or the figure no values, which is how a test sees that
    // a chart was left out. The pattern needs data-chart to be the figure's first attribute.
    json chart(const std::string& id) const {
        const std::string values = attribute("figure data-chart=\"" + id + "\"", "data-values");
        return values.empty() ? json() : json::parse(values);
    }
    long painted(const std::string& id) const {
        const std::string p = attribute("figure data-chart=\"" + id + "\"", "data-painted");
        return p.empty() ? 0 : std::stol(p);
    }
};

// Each test gets a folder named after the process and the test, so runs side by side do not share
// pages or browser profiles. It is made before SetUp and removed by the destructor, also after a
// skip or a failure.
class SimulateReport : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() /
                   ("simulate-report-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    SimulateReport() { fs::create_directories(dir); }
    ~SimulateReport() override { fs::remove_all(dir); }

    // Skipping here, and not in the constructor, keeps the test's body from running at all.
    void SetUp() override {
        if (testkit::run_shell("command -v chromium >/dev/null").status != 0)
            GTEST_SKIP() << "no chromium here (scripts/install-deps.sh --test installs it)";
    }

    // Runs adcfg with --json and --html; the document it printed.
    json simulate(const std::string& args, const fs::path& page) {
        // Standard error is dropped so that the output is the JSON document alone. If the run
        // fails, the check below records it and the parse then throws on output that is not JSON,
        // which ends the test.
        const auto r = testkit::run_shell(kAdcfg + " simulate " + args + " --json --html " +
                                          page.string() + " 2>/dev/null");
        EXPECT_EQ(r.status, 0) << r.out;
        return json::parse(r.out);
    }

    DrawnPage open(const fs::path& page) {
        // A profile of its own each time, and nothing that would reach out to a network.
        const fs::path profile = dir / "profile";
        fs::remove_all(profile);
        const std::string command =
            "timeout 60 chromium --headless --disable-gpu --disable-quic --no-first-run "
            "--disable-background-networking --disable-component-update --disable-sync "
            "--user-data-dir=" +
            profile.string() + (::geteuid() == 0 ? " --no-sandbox" : "") + " --dump-dom file://" +
            page.string() + " 2>" + (dir / "chromium.log").string();
        const auto r = testkit::run_shell(command);
        EXPECT_EQ(r.status, 0) << read_file(dir / "chromium.log");
        return {r.out};
    }
};

// An absent data-errors reads as "" as well, so it is the status that proves the page's script
// ran.
void expect_drawn(const DrawnPage& page) {
    EXPECT_EQ(page.attribute("html", "data-status"), "drawn");
    EXPECT_EQ(page.attribute("html", "data-errors"), "");
}

// Chart `id` draws, for each of `paths` and each side, the side's figure at
// `over/<label>/<path>` for every label, and its labels are every name the sides have.
void expect_series_of(const json& doc, const DrawnPage& page, const std::string& id,
                      const std::string& over, const std::vector<std::string>& paths) {
    SCOPED_TRACE(id);
    const json chart = page.chart(id);
    // A failed ASSERT leaves only this helper, and the calling test goes on. It has to come before
    // the lookups below, which need an object.
    ASSERT_TRUE(chart.is_object());
    EXPECT_GT(page.painted(id), 1000);
    const std::vector<std::string> sides =
        doc.contains("changes") ? std::vector<std::string>{"a", "b"}
                                : std::vector<std::string>{"figures"};
    // The union of both sides: a name that only one side has must still get a label.
    std::set<std::string> names;
    for (const std::string& side : sides)
        for (const auto& [name, _] : doc[side][over].items()) names.insert(name);
    std::set<std::string> labels(chart["labels"].begin(), chart["labels"].end());
    EXPECT_EQ(labels, names);
    // The exact count also keeps the index into `paths` below in range.
    ASSERT_EQ(chart["series"].size(), paths.size() * sides.size());
    for (std::size_t k = 0; k < chart["series"].size(); ++k) {
        const json& s = chart["series"][k];
        // Series are grouped by path, with the sides in turn inside each group. With three paths
        // and two sides, series 3 is path 3 / 2 = 1 on side 3 % 2 = 1, that is "b".
        const std::string& path = paths[k / sides.size()];
        const std::string& side = sides[k % sides.size()];
        EXPECT_EQ(s["side"], side);
        for (std::size_t i = 0; i < chart["labels"].size(); ++i) {
            const json::json_pointer at("/" + over + "/" + chart["labels"][i].get<std::string>() +
                                        "/" + path);
            // A figure that the document lacks must be drawn as null, a gap, and not as zero.
            EXPECT_EQ(s["data"][i], doc[side].contains(at) ? doc[side][at] : json())
                << side << at.to_string();
        }
    }
}

TEST_F(SimulateReport, ChromiumDrawsEveryChartWithTheNumbersOfTheJson) {
    const fs::path page = dir / "report.html";
    const json doc = simulate(kShipped + " --sessions 6 --minutes 1 --jobs 3", page);
    const DrawnPage drawn = open(page);
    expect_drawn(drawn);
    expect_series_of(doc, drawn, "revenue", "networks", {"revenue"});
    expect_series_of(doc, drawn, "impressions", "networks", {"shows/total"});
    expect_series_of(doc, drawn, "fill-rate", "networks", {"fill_rate"});
    expect_series_of(doc, drawn, "placements", "placements",
                     {"requests", "shows/total", "fallbacks/total"});

    const json first_ad = drawn.chart("first-ad");
    ASSERT_TRUE(first_ad.is_object());
    EXPECT_GT(drawn.painted("first-ad"), 1000);
    const json& histogram = doc["figures"]["first_ad_histogram"];
    EXPECT_EQ(first_ad["series"][0]["data"], histogram["sessions"]);
    // Each session falls either in one bucket or in the count without a full-screen ad, so the two
    // together must give the sessions run.
    double sessions = histogram["without_full_screen_ad"].get<double>();
    for (const json& n : histogram["sessions"]) sessions += n.get<double>();
    EXPECT_EQ(sessions, doc["sessions_run"].get<double>());
    EXPECT_TRUE(drawn.chart("changes").is_null());
}

TEST_F(SimulateReport, AComparisonDrawsBothSidesAndEachChangeAsAShareOfSideA) {
    const fs::path page = dir / "compare.html";
    const json doc = simulate(kShipped + " --compare " + kRoundRobin +
                                  " --sessions 4 --minutes 1 --jobs 2",
                              page);
    const DrawnPage drawn = open(page);
    expect_drawn(drawn);
    expect_series_of(doc, drawn, "revenue", "networks", {"revenue"});
    expect_series_of(doc, drawn, "fill-rate", "networks", {"fill_rate"});
    expect_series_of(doc, drawn, "placements", "placements",
                     {"requests", "shows/total", "fallbacks/total"});
    const json first_ad = drawn.chart("first-ad");
    EXPECT_EQ(first_ad["series"][1]["data"], doc["b"]["first_ad_histogram"]["sessions"]);

    const json changes = drawn.chart("changes");
    ASSERT_TRUE(changes.is_object());
    ASSERT_FALSE(changes["labels"].empty());
    EXPECT_GT(drawn.painted("changes"), 1000);
    // A marked change has " *" after its path, so "x/y *" stands for x/y. The length test comes
    // first because size() - 2 would wrap around on a shorter label.
    for (std::size_t i = 0; i < changes["labels"].size(); ++i) {
        std::string path = changes["labels"][i];
        const bool marked = path.size() > 2 && path.compare(path.size() - 2, 2, " *") == 0;
        if (marked) path.resize(path.size() - 2);
        SCOPED_TRACE(path);
        const json& c = doc["changes"][json::json_pointer("/" + path)];
        const double a = doc["a"][json::json_pointer("/" + path)];
        EXPECT_EQ(marked, c["marked"].get<bool>());
        // With 50 on side a and a change of 5, the chart must hold 5 / 50 * 100 = 10. The
        // interval's two ends are scaled the same way and drawn as a pair in series 1.
        EXPECT_NEAR(changes["series"][0]["data"][i].get<double>(),
                    c["change"].get<double>() / a * 100, 1e-9);
        EXPECT_NEAR(changes["series"][1]["data"][i][0].get<double>(),
                    c["interval"][0].get<double>() / a * 100, 1e-9);
        EXPECT_NEAR(changes["series"][1]["data"][i][1].get<double>(),
                    c["interval"][1].get<double>() / a * 100, 1e-9);
    }
    // The table under it has a row for every change of the document.
    std::size_t in_document = 0;
    // Flattening turns each leaf into its full path, so a change is counted by its ending:
    // "/all/revenue/change" has 19 characters and "/change" starts at 19 - 7 = 12. The result is
    // kept in a variable because items() only refers to it.
    const json leaves = doc["changes"].flatten();
    for (const auto& leaf : leaves.items())
        if (leaf.key().size() > 7 && leaf.key().rfind("/change") == leaf.key().size() - 7)
            ++in_document;
    // If the table is missing, find gives npos and substr throws, which fails the test.
    const std::string table = drawn.dom.substr(drawn.dom.find("id=\"change-table\""));
    const std::regex row("<tr data-path=");
    EXPECT_EQ(static_cast<std::size_t>(std::distance(
                  std::sregex_iterator(table.begin(), table.end(), row), std::sregex_iterator())),
              in_document);
}

}  // namespace simulate_report_test

namespace adcfg {
namespace {

// Without a browser: the document goes into the page whole, and a part's text is never taken
// for a marker of the page.
TEST(SimulateReportPage, TheDocumentReadsBackWholeWhateverItsNamesHold) {
    const std::string page =
        "<script>@CHART_LIBRARY@</script><script>@REPORT_SCRIPT@</script>"
        "<script type=\"application/json\" id=\"document\">@RUN_DOCUMENT@</script>";
    // The first name would close the script element early if it were written raw; the second holds
    // two of the page's own markers and the start of an HTML comment.
    const nlohmann::ordered_json docs[] = {
        {{"run", {{"docs", {"a</script><script>alert(1)</script>.xml"}}}}},
        {{"run", {{"docs", {"@RUN_DOCUMENT@ @REPORT_SCRIPT@ <!-- x"}}}}},
    };
    for (const auto& doc : docs) {
        SCOPED_TRACE(doc.dump());
        // The library and the script each contain a marker too. Filling the markers one after
        // another over the whole text would replace those as well, and the two checks below would
        // fail.
        const std::string out =
            HtmlReport::render(page, "var l = '@REPORT_SCRIPT@';", "var s = '@RUN_DOCUMENT@';", doc);
        EXPECT_NE(out.find("<script>var l = '@REPORT_SCRIPT@';</script>"), std::string::npos);
        EXPECT_NE(out.find("<script>var s = '@RUN_DOCUMENT@';</script>"), std::string::npos);
        const std::string open = "id=\"document\">";
        const auto from = out.find(open) + open.size();
        // The first closing tag after the document's start must be the page's own. A raw one from
        // a name would cut the slice short, and the parse would throw.
        const auto to = out.find("</script>", from);
        ASSERT_NE(to, std::string::npos);
        EXPECT_EQ(nlohmann::ordered_json::parse(out.substr(from, to - from)), doc);
        EXPECT_EQ(out.substr(to), "</script>");
    }
}

}  // namespace
}  // namespace adcfg
