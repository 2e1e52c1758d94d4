// A whole run on the all-fill profile with the sample server answering the
// round-robin full document: the screens' interstitial placements take the
// six networks in turn, one after the other, whichever placement asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ads/sdk/orvex_ads.h"
#include "tests/scenario/player_steps.h"
#include "tests/startup/startup_fixture.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

const std::string kAssets = BUSGAME_SOURCE_ASSETS;
const std::string kServer = "http://127.0.0.1:8765/";

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Answers the sample server's files at their addresses, the round-robin
/// document in place of the full one; no house-ad pictures, so no house ad
/// comes at launch.
void serve_round_robin(TestRun& run) {
    const fs::path root = kAssets + "/server";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        if (rel.rfind("promo/full/", 0) == 0) continue;
        run.web().respond(kServer + rel, read_file(entry.path()));
    }
    // Nobody answers the new-game dialog here, and it holds the splash while it is up.
    run.web().respond(
        kServer + "config/BusSim_full.xml",
        startup_test::full_document_with({startup_test::kNoNewGameDialog}, root.string(),
                                         "BusSim_full_roundrobin.xml"));
}

/// "network@placement" of each interstitial a screen's placement showed, in order.
std::vector<std::string> placement_shows(const TestRun& run) {
    static const char* const kPlacements[] = {"selection", "gp", "exit"};
    std::vector<std::string> out;
    for (const auto& e : run.events("ad"))
        if (e["op"] == "show" && e["format"] == "interstitial" && e.contains("placement") &&
            e["placement"].get<int>() <= 2)
            out.push_back(e["network"].get<std::string>() + "@" +
                          kPlacements[e["placement"].get<int>()]);
    return out;
}

TEST(RoundRobinScenario, TheScreensPlacementsShowTheSixNetworksInTurn) {
    TestRun run({.ad_profile = "all-fill"});
    run.store().set_int("ConsentAd", 1);
    run.ship_streaming_files();
    serve_round_robin(run);
    run.start();
    ASSERT_TRUE(run.until_scene("Main_Menu", 60));
    ASSERT_TRUE(ZebAdSdk::OrvexAds::Ad_RoundRobin) << "the round-robin document did not hold";
    run.frames(3);
    if (shown(run, "Main_Menu/PrivacyPanel")) {
        ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/Close"), "");
    }
    EXPECT_TRUE(placement_shows(run).empty());

    // The level screen asks "gp" once, though Play on its vehicle panel rebuilds it; each
    // pause of the mission asks "selection".
    ASSERT_EQ(run.script("press Main_Menu/MenuPanel/Play\nuntil-scene Level_Selection 30\n"
                         "seconds 15\n"
                         "press Level_Selection/Penal_playerSelection/Play\nseconds 15\n"
                         "press Level_Selection/penal_levelselection/Levels/Level_0/Open/Button\n"
                         "until-scene Gameplay 60\nseconds 20\n"),
              "");
    for (int pause = 0; pause < 5; ++pause)
        ASSERT_EQ(run.script("press Canvas/Pause\nseconds 15\npress Canvas/PausePanel/Resume\n"
                             "seconds 5\n"),
                  "")
            << "pause " << pause;
    EXPECT_EQ(
        placement_shows(run),
        (std::vector<std::string>{"fb@gp", "unityad@selection", "admob@selection",
                                  "chartboost@selection", "ironsource@selection",
                                  "applovin@selection"}));
}

}  // namespace
}  // namespace scenario
