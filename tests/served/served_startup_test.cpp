// The start-up sequence over real HTTP against the sample configuration
// server, and the main job's headless run end to end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/crosspromo/my_gif_handler.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/startup/orveclocal.h"
#include "consent/privacy_text_getter.h"
#include "tests/served/served_fixture.h"

using namespace served_test;
using ZebAdSdk::OrvexAds;

namespace {

// The sample server holds ten of each kind, so the same number also serves for the GIFs and the
// full-screen pictures.
constexpr int kSampleIcons = 10;

using ServedStartUp = ServedTest;

// Two runs share one data folder. The first downloads everything and is destroyed at the end of
// its block; the second must then find all of it on disk and make no picture requests.
TEST_F(ServedStartUp, TheWholeOnlineSequenceRunsOverHttpAndTheIconsAreDownloadedOnce) {
    ConfigServer server;
    ASSERT_TRUE(server.started()) << server.error();
    TempDir data;
    {
        TestRun run({.data_dir = data.path(), .real_web = true});
        start_with_consent(run);
        // Frames are paced against wall time while a request is open, so the real downloads can
        // finish within these five game seconds.
        paced_seconds(run, 5);
        EXPECT_TRUE(run.logged("localadscomplete"));
        EXPECT_TRUE(run.logged("NET (((((((((((((((((((((((((    = True"));
        EXPECT_EQ(PrivacyTextGetter::privacy_Content, source_text("UserContent.txt"));
        EXPECT_TRUE(run.logged("Acount type complete"));
        EXPECT_TRUE(run.logged("Globalxml type complete"));
        EXPECT_TRUE(run.logged("G"));
        // The account document decides this type, and with Global the full document is fetched as
        // well.
        EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Global);
        EXPECT_TRUE(OrvexAds::AD_NativePopupFlag) << "the full document's switches arrived";
        EXPECT_EQ(seam_calls("AdsMainManagerController.create"), 1);
        EXPECT_EQ(requests_to(run, "/promo/icons/").size(), static_cast<size_t>(kSampleIcons));
        for (const auto& entry : fs::directory_iterator(kAssets + "/server/promo/icons")) {
            // An icon is cached under its own file name, so both folders can be compared file by
            // file and byte by byte.
            const fs::path cached = fs::path(data.path()) / entry.path().filename();
            EXPECT_EQ(read_file(cached), read_file(entry.path())) << cached;
        }
        // The sample content: every GIF decoded and stored, every full-screen picture kept,
        // and the first one greets the player at launch.
        EXPECT_EQ(requests_to(run, "/promo/gif/").size(), static_cast<size_t>(kSampleIcons));
        EXPECT_EQ(requests_to(run, "/promo/full/").size(), static_cast<size_t>(kSampleIcons));
        EXPECT_EQ(MyGifHandler::instance->Gifs.allGifs.size(), static_cast<size_t>(kSampleIcons));
        for (const auto& entry : fs::directory_iterator(kAssets + "/server/promo/full")) {
            const std::string package = entry.path().stem().string();
            // The stored names are built from the package name: a picture gets "%fullinster.png"
            // and a GIF gets "_gif_.txt". The second run depends on finding these same names.
            EXPECT_EQ(read_file(fs::path(data.path()) / (package + "%fullinster.png")),
                      read_file(entry.path()));
            EXPECT_TRUE(fs::exists(fs::path(data.path()) / (package + "_gif_.txt"))) << package;
        }
        // The new-game dialog comes first and holds the splash; declined, the house ad follows.
        ASSERT_NE(run.native_popup().shown(), nullptr);
        // The dialog has to be answered first, because the house ad does not appear while it is
        // open.
        ASSERT_EQ(run.native_popup().answer(false), "");
        paced_seconds(run, 1.2);
        ASSERT_TRUE(run.find("FullScreenHouseAd/Close")) << "the house ad at launch";
        ASSERT_EQ(run.press("FullScreenHouseAd/Close"), "");
        // The splash interstitial follows the house ad, and while it covers the game no game
        // time passes.
        ASSERT_TRUE(paced_until_scene(run, "Main_Menu", 60));
        EXPECT_NEAR(log_time(run, "nextscene"), 25, 0.1) << "the timer decides the exit";
        // Still one: reaching the menu does not create the ad controller a second time.
        EXPECT_EQ(seam_calls("AdsMainManagerController.create"), 1);
    }
    TestRun again({.data_dir = data.path(), .real_web = true});
    start_with_consent(again);
    paced_seconds(again, 5);
    EXPECT_TRUE(again.logged("G"));
    EXPECT_EQ(requests_to(again, "/promo/icons/").size(), 0u) << "every icon is cached";
    EXPECT_EQ(requests_to(again, "/promo/gif/").size(), 0u) << "every GIF is read back";
    EXPECT_EQ(requests_to(again, "/promo/full/").size(), 0u);
    // Reading the stored GIFs back takes some more frames, so the list is counted only after two
    // further seconds.
    paced_seconds(again, 2);
    // The list is full again although no GIF was requested, so its entries came from the data
    // folder.
    EXPECT_EQ(MyGifHandler::instance->Gifs.allGifs.size(), static_cast<size_t>(kSampleIcons));
}

TEST_F(ServedStartUp, AnAccountDocumentTheServerCannotGiveTakesItsPath) {
    struct Case {
        const char* name;
        bool site_info;             // the server answers a missing file with its placeholder
        const char* account_bytes;  // nullptr: no account document on the server
        bool leaves_after_three_seconds;
    };
    // The first two cases have no account document and differ in how the server says so. The third
    // delivers a file whose text cannot be deciphered, and that one leads to the later exit.
    const Case cases[] = {
        {"site-info page", true, nullptr, true},
        {"404", false, nullptr, true},
        {"does not decipher", false, "this was never enciphered", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        fs::copy(kAssets + "/server", root.path(), fs::copy_options::recursive);
        const fs::path account = fs::path(root.path()) / "config" / "BusSim_account.xml";
        // The sample document is always removed first, so a case without bytes really has none.
        fs::remove(account);
        if (c.account_bytes) write_file(account, c.account_bytes);
        ConfigServer server(root.path(), c.site_info);
        ASSERT_TRUE(server.started()) << server.error();

        // The run is declared after the server and so is destroyed before it; the server outlives
        // every request of the run.
        TestRun run({.real_web = true});
        start_with_consent(run);
        ASSERT_TRUE(paced_until_scene(run, "Main_Menu", 40));
        // One request means there is no retry, and the full document is not asked for without a
        // usable account document.
        EXPECT_EQ(requests_to(run, "BusSim_account.xml").size(), 1u);
        EXPECT_EQ(requests_to(run, "BusSim_full.xml").size(), 0u);
        EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
        if (c.leaves_after_three_seconds) {
            const double l = log_time(run, "L");
            // log_time gives -1 for a line that was not logged, which would turn the expected time
            // below into 2 seconds.
            ASSERT_GE(l, 0);
            // The exit is measured from the "L" line and not from launch, because the moment the
            // answer arrives can vary.
            EXPECT_NEAR(scene_time(run, "Main_Menu"), l + 3, 0.05);
        } else {
            // A document that arrived but cannot be deciphered logs no "L", so the short exit is
            // not taken and the menu comes at about 26 seconds.
            EXPECT_EQ(log_time(run, "L"), -1);
            EXPECT_NEAR(scene_time(run, "Main_Menu"), 26, 0.1);
        }
    }
}

TEST_F(ServedStartUp, TheMainJobGoesFromConsentThroughTheStartUpToTheMenuAndTheMissions) {
    const std::string busgame = std::string(BUSGAME_BIN_DIR) + "/busgame";
    ASSERT_TRUE(fs::exists(busgame)) << "build busgame first";
    TempDir data;
    const std::string events = data.path() + "/events.jsonl";
    // The program serves the configuration itself, so no ConfigServer is made here, while the
    // fixture's lock still keeps the port free for it. Output and errors go to one file, which is
    // shown if the exit code is not 0.
    const std::string command = busgame + " run --serve-config --autopilot --max-seconds 60" +
                                " --data-dir " + data.path() + "/run --events " + events + " > " +
                                data.path() + "/timeline.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << read_file(data.path() + "/timeline.txt");

    std::vector<std::string> scenes;
    bool g = false;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        // Repeated loads of the same scene in a row count once, so the list shows the order of the
        // screens.
        if (e["kind"] == "scene" && e["op"] == "load" &&
            (scenes.empty() || scenes.back() != e["name"]))
            scenes.push_back(e["name"]);
        if (e["kind"] == "log" && e["text"] == "G") g = true;
    }
    // The next check reads five entries, so a shorter list has to end the test here.
    ASSERT_GE(scenes.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 5),
              (std::vector<std::string>{"Consent", "Splash", "Main_Menu", "Level_Selection",
                                        "Gameplay"}));
    EXPECT_TRUE(g) << "the full document arrived before the splash left";
    const std::string timeline = read_file(data.path() + "/timeline.txt");
    EXPECT_NE(timeline.find("store    ConsentAd = 1"), std::string::npos);
}

}  // namespace
