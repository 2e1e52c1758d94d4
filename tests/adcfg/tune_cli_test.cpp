// adcfg tune as the maker runs it: it finds a better order planted in the
// networks' profile, keeps a limit the better revenue would break, gives the
// same trace and document for the same seed, and a trace fed by shards ends
// where one run ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kTool = BUSGAME_BIN_DIR "/adcfg";
const std::string kAssetsDir = BUSGAME_SOURCE_ASSETS;
const std::string kPlainFull = std::string(BUSGAME_SOURCE_ASSETS) + "/../tests/data/sdk/BusSim_full.xml";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class TuneCli : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() /
                   ("tune-cli-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TuneCli() {
        fs::create_directories(dir);
        // AppLovin fills every interstitial and pays five times the rate; Audience Network,
        // first at the gameplay placement, fills few.
        json profile = json::parse(slurp(kAssetsDir + "/ads/default.json"));
        profile["name"] = "planted";
        profile["networks"]["applovin"]["interstitial"]["fill"] = 1.0;
        profile["networks"]["applovin"]["interstitial"]["ecpm"] = 30.0;
        profile["networks"]["fb"]["interstitial"]["fill"] = 0.3;
        std::ofstream(dir / "planted.json") << profile.dump();
        std::string doc = slurp(kPlainFull);
        const std::string on = "DisableStartApp=\"false\"";
        doc.replace(doc.find(on), on.size(), "DisableStartApp=\"true\"");
        std::ofstream(dir / "no_startapp.xml") << doc;
    }
    ~TuneCli() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    testkit::ShellResult tune(const std::string& args) const {
        return testkit::run_shell("cd " + dir.string() + " && " + kTool + " tune " + args +
                                  " --jobs 4 2>&1");
    }
    // The gameplay order with the planted profile, small enough for seconds.
    std::string planted(const std::string& out) const {
        return kPlainFull + " --plain --ad-profile " + path("planted.json") +
               " --knobs GpAdOrder --budget 1500 --minutes 2 --first-sessions 8 "
               "--most-sessions 64 --confirm 64 --json --out " + out;
    }
    // The splash interstitial switch, without the fatigue that would hide its revenue.
    std::string startapp(const std::string& limit) const {
        return path("no_startapp.xml") + " --plain --fatigue 0 --knobs DisableStartApp --limit '" +
               limit + "' --budget 400 --minutes 1 --first-sessions 8 --most-sessions 64 "
               "--confirm 64 --json --out " + path("startapp.xml");
    }
};

TEST_F(TuneCli, FindsTheOrderThatPutsTheBetterNetworkFirstAndTheSameSeedGivesTheSameSearch) {
    const testkit::ShellResult first = tune(planted(path("first.xml")));
    ASSERT_EQ(first.status, 0) << first.out;
    const json r = json::parse(first.out);
    ASSERT_EQ(r["changes"], json::array({"GpAdOrder: moves applovin to the front"})) << first.out;
    EXPECT_LE(r["spent"].get<long>(), 1500);
    ASSERT_TRUE(r["confirmed"].get<bool>());
    // The table is the confirmation's, on seeds the search never played.
    const json& gain = r["confirmation"]["objective"];
    EXPECT_GT(gain["interval"][0].get<double>(), 0) << gain;
    EXPECT_EQ(r["confirmation"]["sessions"], 64);
    const std::string best = slurp(path("first.xml"));
    EXPECT_NE(best.find("GpAdOrder=\"applovin,fb,admob,unityad,chartboost,ironsource\""),
              std::string::npos);
    // The rest of the document is as it was, and it passes the lint.
    EXPECT_EQ(best.size(), slurp(kPlainFull).size());
    EXPECT_EQ(testkit::run_shell(kTool + " lint --plain --kind full " + path("first.xml")).status, 0);
    // Every candidate of the trace carries its change, its score with interval and sessions.
    for (const json& c : r["trace"]) {
        if (c["sessions"].get<long>() == 0) continue;
        EXPECT_TRUE(c.contains("score") && c["interval"].size() == 2) << c;
    }

    const testkit::ShellResult again = tune(planted(path("again.xml")));
    ASSERT_EQ(again.status, 0) << again.out;
    json a = json::parse(again.out);
    a["written"] = r["written"];
    EXPECT_EQ(a, r);
    EXPECT_EQ(slurp(path("again.xml")), best);
}

TEST_F(TuneCli, KeepsALimitTheBetterRevenueWouldBreak) {
    // Turning the splash interstitial on earns more, and shows it right after the house ad.
    const testkit::ShellResult free = tune(startapp("session_minutes>=0"));
    ASSERT_EQ(free.status, 0) << free.out;
    EXPECT_EQ(json::parse(free.out)["changes"], json::array({"DisableStartApp: off"}));
    EXPECT_TRUE(fs::exists(path("startapp.xml")));
    fs::remove(path("startapp.xml"));

    const testkit::ShellResult kept = tune(startapp("back_to_back<=start"));
    ASSERT_EQ(kept.status, 0) << kept.out;
    const json r = json::parse(kept.out);
    EXPECT_EQ(r["changes"], json::array());
    EXPECT_FALSE(r["confirmed"].get<bool>());
    EXPECT_FALSE(fs::exists(path("startapp.xml")));
    bool refused = false;
    for (const json& c : r["trace"])
        if (c["change"] == "DisableStartApp: off")
            refused = c["broken"] == json::array({"back_to_back<=start"});
    EXPECT_TRUE(refused) << r["trace"];
}

TEST_F(TuneCli, ATraceFedByShardsEndsWhereOneRunEnds) {
    const testkit::ShellResult single = tune(startapp("session_minutes>=0"));
    ASSERT_EQ(single.status, 0) << single.out;
    const std::string trace = path("trace.jsonl");
    // The first run writes the header; each pass plays one batch in two shards.
    int passes = 0;
    for (bool pending = true; pending && passes < 20; ++passes) {
        pending = false;
        std::string batch;  // both shards read the same trace, as on two hosts
        for (const char* shard : {"1/2", "2/2"}) {
            const testkit::ShellResult r =
                tune(startapp("session_minutes>=0") + " --trace " + trace + " --shard " + shard +
                     " > " + path("shard.jsonl"));
            ASSERT_EQ(r.status, 0) << r.out << slurp(path("shard.jsonl"));
            const std::string lines = slurp(path("shard.jsonl"));
            pending = pending || lines.find("\"pending\":0") == std::string::npos;
            batch += lines;
        }
        std::ofstream(trace, std::ios::app) << batch;
    }
    EXPECT_GT(passes, 2);  // the rungs and the confirmation, each a batch of its own
    const testkit::ShellResult resumed =
        tune(startapp("session_minutes>=0") + " --trace " + trace);
    ASSERT_EQ(resumed.status, 0) << resumed.out;
    EXPECT_EQ(json::parse(resumed.out), json::parse(single.out));
    // Nothing was left to play: a trace of other inputs is refused.
    const testkit::ShellResult other =
        tune(startapp("session_minutes>=0") + " --seed 2 --trace " + trace);
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.out.find("the trace is of other inputs"), std::string::npos) << other.out;
}

}  // namespace
