// The whole start-up ad chain over the sample server, played by the autopilot:
// the new-game dialog, the full-screen house ad, the splash interstitial and
// the splash native panel, on networks that all fill and on networks that
// never fill, with each switch of the full document off in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/startup/startup_fixture.h"

namespace startup_chain_scenario {
namespace {

using namespace startup_test;
using startup_test::kAssets;
using startup_test::kServer;
using startup_test::read_file;
using Edit = std::pair<std::string, std::string>;

// Plays the launch from start to the main menu and judges it by the event log the run leaves. The
// helpers turn that log into a list of ad steps, the result of the splash interstitial and pairs
// of game and real times, which the tests compare with exact expectations. Files and server
// answers are set up before start_with_consent, since the launch fetches its documents and
// pictures from them. Tests about stored pictures give two runs the same TempDir, so what the
// first run saves is what the second one finds.
constexpr const char* kDialog = "dialog";
constexpr const char* kHouseAd = "house ad";
constexpr const char* kSplashAd = "splash interstitial";
constexpr const char* kNativePanel = "native panel";
// chain_steps and splash_ad_outcome both pick out the splash interstitial by this number alone, so
// it must stay equal to the placement written in the ad events.
constexpr int kSplashPlacement = 8;

/// The start-up ad steps in the order they came up, read from the event log.
std::vector<std::string> chain_steps(const TestRun& run) {
    std::vector<std::string> steps;
    for (const auto& e : run.events()) {
        // An event has one kind and the conditions exclude each other, so it adds at most one
        // step. A step that comes up twice is listed twice, which makes the exact comparisons in
        // the tests fail.
        const std::string kind = e["kind"];
        if (kind == "log" && e["text"] == " native true") steps.push_back(kDialog);
        if (kind == "scene" && e["op"] == "load_additive" && e["name"] == "FullScreenHouseAd")
            steps.push_back(kHouseAd);
        // The request is counted, not the showing, so the step is listed on the no-fill profile
        // too. Ad events without a placement read as -1 and never match.
        if (kind == "ad" && e["op"] == "load" && e.value("placement", -1) == kSplashPlacement)
            steps.push_back(kSplashAd);
        if (kind == "log" && e["text"] == "loading Native called . . . . . . . . .")
            steps.push_back(kNativePanel);
    }
    return steps;
}

/// What became of the splash interstitial asked for: "show", "failed", or "" (never asked).
std::string splash_ad_outcome(const TestRun& run) {
    std::string outcome;
    for (const auto& e : run.events("ad")) {
        if (e.value("placement", -1) != kSplashPlacement) continue;
        const std::string op = e["op"];
        // The last result wins, and other operations such as "load" leave the outcome as it was.
        if (op == "show" || op == "failed") outcome = op;
    }
    return outcome;
}

/// Game and real seconds of the first debug-log line equal to `text`.
std::pair<double, double> when_logged(const TestRun& run, const std::string& text) {
    for (const auto& e : run.events("log"))
        if (e["text"] == text) return {e["t"].get<double>(), e["rt"].get<double>()};
    // A missing line gives -1 for both times. Two missing lines would therefore look simultaneous,
    // so a caller that compares times has to check for the -1 first.
    return {-1, -1};
}

TEST(StartUpChain, EachStepRunsUnlessItsSwitchIsOffAndTheMainMenuComesAtTheTimer) {
    struct Variant {
        const char* name;
        // Pairs of text in the full document and its replacement; an empty list leaves the sample
        // document as served.
        std::vector<Edit> edits;
        std::vector<std::string> steps;
    };
    // The same steps are expected on both profiles. DisableStartApp is a negative switch, so its
    // variant turns it to "true", where the house ad's switch goes to "false".
    const Variant variants[] = {
        {"every switch on", {}, {kDialog, kHouseAd, kSplashAd, kNativePanel}},
        // Without the dialog the bring-up finds no image stored yet; the house ad's turn
        // comes after the splash interstitial, once the image is in.
        {"dialog off", {kNoNewGameDialog}, {kSplashAd, kHouseAd, kNativePanel}},
        {"house ad off",
         {{"AD_FullScreenHome=\"true\"", "AD_FullScreenHome=\"false\""}},
         {kDialog, kSplashAd, kNativePanel}},
        {"StartApp off",
         {{"DisableStartApp=\"false\"", "DisableStartApp=\"true\""}},
         {kDialog, kHouseAd, kNativePanel}},
    };
    for (const char* profile : {"all-fill", "no-fill"}) {
        for (const Variant& v : variants) {
            SCOPED_TRACE(std::string(profile) + ", " + v.name);
            TestRun run{{.ad_profile = profile}};
            ship_files(run);
            serve_samples(run, kAssets + "/server", HouseAdImages::Served, NewGameDialog::AsServed);
            // Comes after serve_samples and before the start, so that the edited document is the
            // one the launch reads.
            if (!v.edits.empty()) run.web().respond(kFullUrl, full_document_with(v.edits));
            start_with_consent(run);
            run.autopilot().set_enabled(true);
            ASSERT_TRUE(run.until_scene("Main_Menu", 90));

            EXPECT_EQ(chain_steps(run), v.steps);
            const bool splash_ad =
                std::find(v.steps.begin(), v.steps.end(), kSplashAd) != v.steps.end();
            // Without the step nothing was asked for, so the outcome is empty; otherwise the
            // profile alone decides between "show" and "failed".
            EXPECT_EQ(splash_ad_outcome(run), !splash_ad                           ? ""
                                              : std::string(profile) == "all-fill" ? "show"
                                                                                   : "failed");

            // The latest exit counts game time only: the dialog and the house ad, which hold
            // the time scale at 0, and a covering splash ad move it on in real time alone.
            const auto [exit_t, exit_rt] = when_logged(run, "nextscene");
            EXPECT_NEAR(exit_t, 25, 0.1);
            // The menu follows one game second after the exit, at 25 + 1 = 26, the figure the
            // later tests check directly.
            EXPECT_NEAR(scene_time(run, "Main_Menu"), exit_t + 1, 0.1);
            const bool dialog = v.steps.front() == kDialog;
            const bool covered = splash_ad && std::string(profile) == "all-fill";
            // Real time less game time is the time spent with the game clock held. With every
            // switch on and all-fill that is at least 2 + 1 = 3 s; with the dialog off and no-fill
            // the bound is 0. It is only a lower bound, because the house ad's own hold is not
            // counted in.
            EXPECT_GE(exit_rt - exit_t, (dialog ? 2.0 : 0.0) + (covered ? 1.0 : 0.0));
        }
    }
}

TEST(StartUpChain, TheTimeScaleIsZeroFromTheDialogUntilItsAnswer) {
    for (const char* profile : {"all-fill", "no-fill"}) {
        SCOPED_TRACE(profile);
        TestRun run{{.ad_profile = profile}};
        ship_files(run);
        // The house-ad images are withheld so that no house ad adds its own time-scale changes or
        // delays the splash interstitial.
        serve_samples(run, kAssets + "/server", HouseAdImages::Withheld, NewGameDialog::AsServed);
        start_with_consent(run);
        run.autopilot().set_enabled(true);
        ASSERT_TRUE(run.until_scene("Main_Menu", 90));

        const auto [shown_t, shown_rt] = when_logged(run, " native true");
        const auto [answered_t, answered_rt] = when_logged(run, "Cancel button pressed");
        // Without these two checks, a run in which neither line was logged would pass the equality
        // below as -1 == -1.
        ASSERT_GE(shown_t, 0);
        ASSERT_GE(answered_t, 0) << "the autopilot declines it";
        EXPECT_EQ(answered_t, shown_t) << "no game time passes while it is up";
        EXPECT_GE(answered_rt - shown_rt, 2.0) << "the autopilot reads it first";
        EXPECT_TRUE(run.events("url").empty()) << "declined: no store page";

        // Every time-scale change between the dialog and its answer is a 0.
        std::vector<float> scales;
        for (const auto& e : run.events("time_scale")) {
            const double rt = e["rt"];
            // The change made as the dialog opens is inside the window; one made at the moment of
            // the answer is outside it, so restoring the scale does not count.
            if (rt >= shown_rt && rt < answered_rt) scales.push_back(e["value"]);
        }
        // Exactly one change is expected: a second 0 would fail as well.
        EXPECT_EQ(scales, std::vector<float>{0});
        EXPECT_NEAR(log_time(run, "ShowStartApp FuctionCalled*****************"), answered_t + 1,
                    0.02)
            << "no image stored: the splash interstitial comes 1 s after the answer";
    }
}

// The autopilot stays off here, so the script's dialog command is the only thing that answers.
TEST(StartUpChain, TheDialogCommandAnswersTheNewGameDialogOnce) {
    struct Case {
        const char* word;
        const char* logged;
        bool store_page;
    };
    for (const Case c :
         {Case{"ok", "OK button pressed", true}, Case{"cancel", "Cancel button pressed", false}}) {
        SCOPED_TRACE(c.word);
        TestRun run{{.ad_profile = "no-fill"}};
        ship_files(run);
        serve_samples(run, kAssets + "/server", HouseAdImages::Withheld, NewGameDialog::AsServed);
        start_with_consent(run);
        // The 1.2 s leave room for the splash interstitial, which is due 1 s after the answer. An
        // empty result means that every script line succeeded.
        EXPECT_EQ(run.script("until-log \" native true\" 30\ndialog " + std::string(c.word) +
                             "\nseconds 1.2\n"),
                  "");
        EXPECT_TRUE(run.logged(c.logged));
        EXPECT_EQ(run.events("url").size(), c.store_page ? 1u : 0u);
        EXPECT_TRUE(run.logged("ShowStartApp FuctionCalled*****************"))
            << "the chain goes on";
        EXPECT_EQ(run.script("dialog " + std::string(c.word) + "\n"), "line 1: no dialog is open");
    }
}

constexpr const char* kDamagedPicture = "promo/full/com.zebgames.fire.truck.jpg";

/// A run over the sample server, past consent, played by the autopilot; `damaged` is a file
/// of the server answered as something else.
void start_served(TestRun& run, NewGameDialog dialog = NewGameDialog::AsServed,
                  const std::string& damaged = "") {
    ship_files(run);
    serve_samples(run, kAssets + "/server", HouseAdImages::Served, dialog);
    // Registered after the samples, so this text replaces the real file. The request is still
    // answered; only its bytes are no image.
    if (!damaged.empty()) run.web().respond(kServer + damaged, "not a picture");
    start_with_consent(run);
    run.autopilot().set_enabled(true);
}

/// The full-screen images a run left in `data_dir`.
std::vector<fs::path> cached_full_screen_images(const std::string& data_dir) {
    // Directory order is unspecified, so callers may rely on the number and contents of these
    // files but not on their order.
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(data_dir))
        if (e.path().filename().string().find("%fullinster") != std::string::npos)
            out.push_back(e.path());
    return out;
}

TEST(StartUpChain, APromoPictureTheServerAnswersWronglyNeverHoldsTheStartUp) {
    // Twelve seeds repeat the launch, so the result does not rest on a single random sequence.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        TestRun run{{.seed = seed, .ad_profile = "all-fill"}};
        start_served(run, NewGameDialog::AsServed, kDamagedPicture);
        ASSERT_TRUE(run.until_scene("Main_Menu", 90));
        EXPECT_NEAR(scene_time(run, "Main_Menu"), 26, 0.1);
        // One request exactly: the picture was asked for, and the bad answer was not followed by
        // another try before the menu.
        EXPECT_EQ(run.web().request_count(kServer + kDamagedPicture), 1);
    }
}

TEST(StartUpChain, CachedPicturesThatNoLongerDecodeAreFetchedAgainAndNeverHoldTheStartUp) {
    TempDir data;
    {
        // The inner scope ends this run before its files are overwritten and before another run
        // opens the same folder.
        TestRun first{{.data_dir = data.path(), .ad_profile = "all-fill"}};
        start_served(first);
        ASSERT_TRUE(first.until_scene("Main_Menu", 90));
    }
    // Guards the loop below, which would spoil nothing and prove nothing if no images had been
    // stored.
    ASSERT_EQ(cached_full_screen_images(data.path()).size(), 10u);
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // Spoiled anew for each seed, because the run before has put good pictures back.
        for (const auto& file : cached_full_screen_images(data.path())) write_file(file, "rot");
        TestRun run{{.data_dir = data.path(), .seed = seed, .ad_profile = "all-fill"}};
        start_served(run);
        ASSERT_TRUE(run.until_scene("Main_Menu", 90));
        EXPECT_NEAR(scene_time(run, "Main_Menu"), 26, 0.1);
        EXPECT_EQ(chain_steps(run), (std::vector<std::string>{kDialog, kHouseAd, kSplashAd,
                                                              kNativePanel}));
        const auto cached = cached_full_screen_images(data.path());
        // Ten files again with none still reading "rot" means each was replaced in place; copies
        // under new names would raise the count.
        EXPECT_EQ(cached.size(), 10u);
        for (const auto& file : cached) EXPECT_NE(read_file(file), "rot") << file;
    }
}

TEST(StartUpChain, AnImageCachedInAnEarlierRunBringsTheHomeAdBeforeTheSplashInterstitial) {
    // Declared before both runs, so the folder outlives them.
    TempDir data;
    {
        TestRun first{{.data_dir = data.path(), .ad_profile = "all-fill"}};
        start_served(first, NewGameDialog::SwitchedOff);
        ASSERT_TRUE(first.until_scene("Main_Menu", 90));
        EXPECT_EQ(chain_steps(first), (std::vector<std::string>{kSplashAd, kHouseAd, kNativePanel}))
            << "nothing cached yet: the image comes in after the bring-up";
    }
    TestRun run{{.data_dir = data.path(), .ad_profile = "all-fill"}};
    start_served(run, NewGameDialog::SwitchedOff);
    ASSERT_TRUE(run.until_scene("Main_Menu", 90));
    // With the image already on disk at the bring-up, the house ad moves ahead of the splash
    // interstitial, the reverse of the first run's order.
    EXPECT_EQ(chain_steps(run), (std::vector<std::string>{kHouseAd, kSplashAd, kNativePanel}));
    EXPECT_TRUE(run.logged("FULL HOME ADD ============================="));
    EXPECT_TRUE(
        run.logged("True FuLLInster_ImageSaver.instance.is_firstAvailable=========================="));
    EXPECT_FALSE(run.logged("HomeAd Called")) << "the launch has had its house ad";
    EXPECT_EQ(splash_ad_outcome(run), "show");
    EXPECT_NEAR(scene_time(run, "Main_Menu"), 26, 0.1);
}

}  // namespace
}  // namespace startup_chain_scenario
