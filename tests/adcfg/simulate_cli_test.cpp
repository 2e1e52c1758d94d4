// adcfg simulate as the maker runs it: the table agrees with the sessions'
// own event logs, shards run through GNU parallel merge into the table of a
// single run, and bad input is a clear one-line error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// BUSGAME_BIN_DIR has to expand to a string literal, because it is joined to "/adcfg" by placing
// the two side by side.
const std::string kAdcfg = BUSGAME_BIN_DIR "/adcfg";
const std::string kAssets = BUSGAME_SOURCE_ASSETS;
// Has to stay below kAssets: strings at namespace scope are initialised in the order they are
// defined in a file, and this one reads the other.
const std::string kShipped = kAssets + "/server/config/BusSim_full.xml";

using Result = testkit::ShellResult;

Result run(const std::string& command) {
    return testkit::run_shell(command + " 2>&1");
}

// Gives a test a scratch folder that is made before its body and removed with its contents after
// it, also when an ASSERT ends the body early. Files needed to look into a failure have to be
// copied out before the destructor runs.
class SimulateCli : public ::testing::Test {
  protected:
    // The process ID keeps two runs of the test program apart, and the test name keeps tests of
    // one run apart. Asking for the current test works here because the fixture is built when its
    // test is already under way.
    fs::path dir = fs::temp_directory_path() /
                   ("simulate-cli-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    SimulateCli() { fs::create_directories(dir); }
    ~SimulateCli() override { fs::remove_all(dir); }
    // The result goes into shell commands without quotes, so a pattern such as shard-*.jsonl is
    // expanded by the shell, and the scratch path must hold no blanks.
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

// Counts the shows a second time, straight from the event logs, and holds the table to that count
// by network and by placement.
TEST_F(SimulateCli, TheTableCountsTheShowsTheSessionsEventLogsHold) {
    const Result r = run(kAdcfg + " simulate " + kShipped +
                         " --sessions 3 --minutes 1.5 --jobs 3 --json --events " + path("events") +
                         " 2>/dev/null");
    // An ASSERT, not an EXPECT: on a failed run the output is no JSON and the parse below would
    // throw, hiding the message.
    ASSERT_EQ(r.status, 0) << r.out;
    const json table = json::parse(r.out);
    ASSERT_EQ(table["sessions_run"], 3);

    std::map<std::string, int> by_network, by_placement;
    int logs = 0;
    for (const auto& entry : fs::directory_iterator(dir / "events")) {
        ++logs;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const json e = json::parse(line);
            // The order of the two tests matters: op is read only once the kind is known to be ad,
            // since reading an absent key of a const json object is undefined.
            if (e["kind"] != "ad" || e["op"] != "show") continue;
            ++by_network[e["network"].get<std::string>()];
            // Banners are keyed by their format and other shows by their placement number as text.
            // A show with neither is still counted for its network.
            if (e["format"] == "banner")
                ++by_placement["banner"];
            else if (e.contains("placement"))
                ++by_placement[std::to_string(e["placement"].get<int>())];
        }
    }
    EXPECT_EQ(logs, 3);
    // With no shows at all the loops below would compare nothing and the test would pass without
    // having checked anything.
    ASSERT_FALSE(by_network.empty());
    const json& f = table["figures"];
    for (const auto& [network, shows] : by_network)
        EXPECT_EQ(f["networks"][network]["shows"]["total"], shows) << network;
    // Translates the numbers in the logs to the names in the table. There is no entry for 3, so a
    // show logged with that placement fails the test below; a new placement needs a line here.
    const std::map<std::string, std::string> names = {
        {"0", "selection"},      {"1", "gp"},
        {"2", "exit"},           {"4", "rewarded"},
        {"5", "native_loading"}, {"6", "native_splash"},
        {"7", "native_panel"},   {"8", "splash"},
        {"banner", "banner"}};
    for (const auto& [placement, shows] : by_placement) {
        ASSERT_TRUE(names.count(placement)) << placement;
        EXPECT_EQ(f["placements"][names.at(placement)]["shows"]["total"], shows) << placement;
    }
}

// Plays the same eight sessions once in one process and once as four shards, then requires the
// merged output to equal the single run's as text, not merely as parsed values.
TEST_F(SimulateCli, FourShardsThroughGnuParallelMergeIntoTheSingleRunsTable) {
    if (run("command -v parallel").status != 0) GTEST_SKIP() << "GNU parallel is not installed";
    const std::string common = " simulate " + kShipped + " --sessions 8 --minutes 1 --jobs 1";
    const Result single = run(kAdcfg + common + " --json 2>/dev/null");
    ASSERT_EQ(single.status, 0) << single.out;
    // The single quotes keep the output redirect for the commands that parallel starts. Outside
    // them the shell would send all shards' output to one file. Each {} becomes the shard number,
    // so the third job runs --shard 3/4 and writes shard-3.jsonl.
    const Result shards = run("parallel --will-cite -j 4 '" + kAdcfg + common + " --shard {}/4 > " +
                              path("shard-{}.jsonl") + "' ::: 1 2 3 4");
    ASSERT_EQ(shards.status, 0) << shards.out;
    const Result merged = run(kAdcfg + " simulate merge --json " + path("shard-*.jsonl"));
    ASSERT_EQ(merged.status, 0) << merged.out;
    EXPECT_EQ(merged.out, single.out);
    // Each shard holds only its own sessions: the second has 1 and 5.
    std::ifstream second(path("shard-2.jsonl"));
    std::string line;
    std::vector<long> sessions;
    // The header line is read on its own, because it carries the shard and no session; the loop
    // below then takes one session from each remaining line.
    std::getline(second, line);
    EXPECT_EQ(json::parse(line)["shard"], "2/4");
    while (std::getline(second, line)) sessions.push_back(json::parse(line)["session"]);
    // Both numbers leave 1 when divided by 4, one less than the shard's number, as sessions count
    // from 0.
    EXPECT_EQ(sessions, (std::vector<long>{1, 5}));
}

// Scheduling must not show in the result: a delayed worker, a different number of jobs and shards
// merged in reverse are all compared with one quick run.
TEST_F(SimulateCli, ASlowWorkerOtherJobsAndShardsInAnyOrderReplayTheRunByteForByte) {
    const std::string common = " simulate " + kShipped + " --compare " + kShipped +
                               " --sessions 6 --minutes 0.5 --json";
    const Result quick = run(kAdcfg + common + " --jobs 3 2>/dev/null");
    ASSERT_EQ(quick.status, 0) << quick.out;
    // The first worker as slow as a loaded machine makes it: its sessions come in last.
    const Result slow = run(kAdcfg + common + " --jobs 3 --slow-worker 1:1 2>/dev/null");
    const Result one_job = run(kAdcfg + common + " --jobs 1 2>/dev/null");
    EXPECT_EQ(slow.out, quick.out);
    EXPECT_EQ(one_job.out, quick.out);
    // The same sessions as in the quick run, without --json, since the shards' files are input for
    // merge and not the final table.
    const std::string plain = " simulate " + kShipped + " --compare " + kShipped +
                              " --sessions 6 --minutes 0.5 --jobs 2";
    for (const char* shard : {"1/2", "2/2"}) {
        const std::string file = path(std::string("shard-") + shard[0] + ".jsonl");
        // The shell takes a redirect out wherever it stands, so --slow-worker after the file name
        // still reaches adcfg. It is given to the first shard alone.
        const Result r = run(kAdcfg + plain + " --shard " + shard + " > " + file +
                             (shard[0] == '1' ? " --slow-worker 2:1" : ""));
        ASSERT_EQ(r.status, 0) << r.out;
    }
    // Shard 2 is named first on purpose: merge has to restore the order of the sessions itself.
    const Result merged = run(kAdcfg + " simulate merge --json " + path("shard-2.jsonl") + " " +
                              path("shard-1.jsonl") + " 2>/dev/null");
    EXPECT_EQ(merged.out, quick.out);

    // The header names what was read: the documents' digests and the assets' folders.
    const json header = json::parse(quick.out)["run"];
    const std::string doc = header["inputs"]["docs"][0];
    EXPECT_EQ(doc.size(), 64u);
    EXPECT_EQ(header["inputs"]["compare"][0], doc);
    for (const char* folder : {"scenes", "server", "streaming"})
        EXPECT_EQ(header["inputs"]["assets"][folder].get<std::string>().size(), 64u) << folder;
    // The copy keeps the file name, so a digest that differs below can come from the contents
    // alone.
    fs::copy_file(kShipped, path("BusSim_full.xml"));
    // The temporary stream is closed at the end of this statement, so the newline is on disk
    // before adcfg reads the file. One byte more must change the digest while the document still
    // runs.
    std::ofstream(path("BusSim_full.xml"), std::ios::app) << "\n";
    const Result other = run(kAdcfg + " simulate " + path("BusSim_full.xml") +
                             " --sessions 1 --minutes 0.2 --json 2>/dev/null");
    ASSERT_EQ(other.status, 0) << other.out;
    EXPECT_NE(json::parse(other.out)["run"]["inputs"]["docs"][0], doc);
}

TEST_F(SimulateCli, ADocumentTheLintRejectsIsRefusedWithItsLinesUnlessForced) {
    // Starts from a document that is readable text, so that an attribute can be inserted by hand;
    // --plain below tells adcfg to read it as such.
    std::ifstream source(fs::path(kAssets).parent_path() / "tests/data/sdk/BusSim_full.xml");
    std::stringstream text;
    text << source.rdbuf();
    std::string doc = text.str();
    const std::size_t ids = doc.find("<IDs");
    ASSERT_NE(ids, std::string::npos);
    // Four characters past the match is just behind "<IDs", so the attribute becomes the first one
    // of that element and the XML stays well formed.
    doc.insert(ids + 4, " AD_NoSuchSwitch=\"true\"");
    std::ofstream(path("bad.xml")) << doc;
    const std::string args = " simulate " + path("bad.xml") + " --plain --sessions 1 --minutes 0.2";
    const Result refused = run(kAdcfg + args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("do not pass adcfg lint (--force runs them anyway)"),
              std::string::npos)
        << refused.out;
    EXPECT_NE(refused.out.find("AD_NoSuchSwitch"), std::string::npos) << refused.out;
    const Result forced = run(kAdcfg + args + " --force 2>/dev/null");
    ASSERT_EQ(forced.status, 0) << forced.out;
    // Searching backwards from position 0 can match only at the start, so the warning has to be
    // the first thing printed.
    EXPECT_EQ(forced.out.rfind("FORCED (--force): the documents do not pass adcfg lint:\n", 0), 0u)
        << forced.out;
    EXPECT_NE(forced.out.find("AD_NoSuchSwitch"), std::string::npos);
    // In JSON the warning cannot stand before the document, so it is looked for inside the run
    // header.
    const Result forced_json = run(kAdcfg + args + " --force --json 2>/dev/null");
    EXPECT_FALSE(json::parse(forced_json.out)["run"]["forced"].empty());
}

TEST_F(SimulateCli, TheSameDocumentsComparedShowNoChangeAndTheTableSaysWhatWasRun) {
    const Result r = run(kAdcfg + " simulate " + kShipped + " --compare " + kShipped +
                         " --sessions 2 --minutes 1 2>/dev/null");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("2 sessions of 1 min, profile default, seed 1, documents "
                         "BusSim_full.xml against BusSim_full.xml"),
              std::string::npos)
        << r.out;
    // A marked row ends in a blank and a star. The length is tested first because on a shorter
    // line size() - 2 would wrap round and compare would throw.
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.size() > 2 && line.compare(line.size() - 2, 2, " *") == 0) << line;
}

TEST_F(SimulateCli, TheSameDocumentTwiceMarksNoChangeOverAHundredSeeds) {
    // tr joins a run's JSON into one line and echo ends it, so the output holds one line for each
    // seed. Blanks inside strings go too, which does no harm to the numbers and flags read here.
    const Result r = run("for s in $(seq 1 100); do " + kAdcfg + " simulate " + kShipped +
                         " --compare " + kShipped +
                         " --sessions 2 --minutes 0.25 --jobs 2 --json --seed $s 2>/dev/null "
                         "| tr -d ' \\n'; echo; done");
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    long rows = 0, marked = 0, runs = 0;
    // An object with a marked key is a row and ends the descent; other objects are searched
    // further. It is a std::function because the lambda has to call itself by name.
    std::function<void(const json&)> count = [&](const json& j) {
        if (j.contains("marked")) {
            ++rows;
            marked += j["marked"].get<bool>();
            return;
        }
        for (const auto& [k, v] : j.items())
            if (v.is_object()) count(v);
    };
    for (std::string line; std::getline(lines, line);) {
        ++runs;
        count(json::parse(line)["changes"]);
    }
    EXPECT_EQ(runs, 100);
    // More than 50 rows a run on average, so that the share below cannot pass on an empty or
    // nearly empty table.
    EXPECT_GT(rows, 100 * 50);
    // At most one row in twenty, written without a division: 5100 rows allow 255 marks, as 255 *
    // 20 = 5100.
    EXPECT_LE(marked * 20, rows) << marked << " of " << rows << " rows marked";
}

TEST_F(SimulateCli, AStoppedRunEndsItsWorkersAndSaysSo) {
    // Far too many sessions to end by themselves before the signal comes.
    const Result r = run("sh -c '" + kAdcfg + " simulate " + kShipped +
                         " --sessions 100000 --jobs 2 >/dev/null & p=$!; sleep 1; kill -TERM $p; "
                         "wait $p'");
    // A process killed outright by SIGTERM would be reported by the shell as 143, that is 128 +
    // 15. Status 1 shows that adcfg handled the signal and ended by itself.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("adcfg: stopped by a signal"), std::string::npos) << r.out;
}

TEST_F(SimulateCli, BadInputIsOneClearLineAndStatusOne) {
    std::ofstream(path("bad.jsonl")) << "not json\n";
    struct Case {
        std::string args;
        const char* says;
    };
    // Where a case holds two errors, the expected text fixes which is found first: merging
    // bad.jsonl into an unwritable report must complain of the report, so that path is tried
    // before the input is judged.
    const Case cases[] = {
        {"simulate " + path("missing.xml"), "cannot read"},
        {"simulate " + kAssets + "/settings.json", "is not an enciphered configuration document"},
        {"simulate " + kShipped + " --shard 5/4", "--shard must be I/N"},
        {"simulate " + kShipped + " --shard two", "--shard must be I/N"},
        {"simulate " + kShipped + " --ad-profile nosuch", "no ad profile nosuch"},
        {"simulate " + kShipped + " --date 2026-02-30", "not a date"},
        {"simulate " + kShipped + " --lose 2", "--lose"},
        {"simulate", "simulate needs the documents"},
        {"simulate merge " + path("bad.jsonl"), "bad.jsonl:1: not the first line"},
        {"simulate merge " + path("none.jsonl"), "cannot read"},
        // A report that cannot be written is refused before a session is played.
        {"simulate " + kShipped + " --sessions 100000 --html " + path("no/such/report.html"),
         "cannot write the report"},
        {"simulate merge --html " + path("no/such/report.html") + " " + path("bad.jsonl"),
         "cannot write the report"},
        {"simulate " + kShipped + " --shard 1/4 --html " + path("report.html"),
         "--html draws a whole run"},
    };
    for (const Case& c : cases) {
        // Names the arguments in a failure. The checks below are EXPECTs, so one bad case does not
        // keep the later ones from running.
        SCOPED_TRACE(c.args);
        const Result r = run(kAdcfg + " " + c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

}  // namespace
