// The ads of a whole run, read from its event log: the pause's "selection"
// interstitial after the delay with the game standing still under it, the
// house-ad fallback when no network fills, and consent withdrawn in the main
// menu holding for every request after it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/adapters/admob/ads_manager_main_menu.h"
#include "ads/adapters/audience_network/ads_fb_interstitial_controller.h"
#include "ads/sdk/ad_ids.h"
#include "tests/scenario/player_steps.h"

namespace scenario {
namespace {

using nlohmann::json;

// The shipped configuration, consent given, on to the first frames of the mission.
void to_mission_with_ads(TestRun& run) {
    // Stored before start(), so the start-up already finds the consent given.
    run.store().set_int("ConsentAd", 1);
    run.ship_streaming_files();
    run.start();
    ASSERT_TRUE(run.until_scene("Main_Menu", 60));
    run.frames(3);
    if (shown(run, "Main_Menu/PrivacyPanel")) {
        ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/Close"), "");
    }
    // The level selection asks for its "gp" interstitial once per visit; time
    // limits leave room for it.
    ASSERT_EQ(
        run.script("press Main_Menu/MenuPanel/Play\nuntil-scene Level_Selection 30\nframes 2\n"
                   "press Level_Selection/Penal_playerSelection/Play\n"
                   "until-scene Level_Selection 30\nframes 2\n"
                   "press Level_Selection/penal_levelselection/Levels/Level_0/Open/Button\n"
                   "until-scene Gameplay 60\nseconds 20\n"),
        "");
}

// Returns copies of the ad events logged since an earlier count was taken: callers save
// events("ad").size() before an action and pass it here afterwards. With 7 events logged, from = 5
// gives the last two. The min() clamps a count past the end, so from = 9 gives an empty list
// instead of an iterator outside the vector.
std::vector<json> ads_from(const TestRun& run, size_t from) {
    auto all = run.events("ad");
    return std::vector<json>(all.begin() + std::min(from, all.size()), all.end());
}

TEST(AdPlacements, TheStartUpBringsTheAdaptersUpForTheRunAndItsPreloadsReachThem) {
    TestRun run({.ad_profile = "all-fill"});
    run.store().set_int("ConsentAd", 1);
    run.ship_streaming_files();
    run.start();
    ASSERT_TRUE(run.until_scene("Main_Menu", 60));
    // Looked up once Main_Menu is active, so finding the object shows that it survived the scene
    // change.
    engine::GameObject* manager = run.find("AdManager");
    ASSERT_NE(manager, nullptr) << "the ad manager did not outlive the start-up scene";
    EXPECT_NE(manager->get_component<AdsManagerMainMenu>(), nullptr);
    EXPECT_NE(manager->get_component<AdsFBInterstitialController>(), nullptr);

    // The bring-up's pre-loads come before the adapters' own first loads.
    const auto ads = run.events("ad");
    ASSERT_GE(ads.size(), 2u);
    // The log is in order of occurrence, so indices 0 and 1 are the earliest requests of the run:
    // first admob, then fb. A load by an adapter itself slipping in ahead of them would shift the
    // pair and fail the network checks below.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ads[i]["op"], "load");
        EXPECT_EQ(ads[i]["format"], "interstitial");
        EXPECT_FALSE(ads[i].contains("placement")) << "a pre-load is asked by no placement";
    }
    EXPECT_EQ(ads[0]["network"], "admob");
    EXPECT_EQ(ads[1]["network"], "fb");
}

TEST(AdPlacements, PausingShowsTheSelectionInterstitialAfterTheDelayWithTheGameStandingStill) {
    TestRun run({.ad_profile = "all-fill"});
    to_mission_with_ads(run);
    // Counted after the way into the mission, so interstitials shown on that way don't enter the
    // checks on the pause.
    const size_t before = run.events("ad").size();
    // Real time, because game time stands still during a pause and could not measure the delay.
    const double paused_at = run.engine().real_time();
    ASSERT_EQ(run.script("press Canvas/Pause\nseconds 15\n"), "");

    const std::vector<json> ads = ads_from(run, before);
    auto show = std::find_if(ads.begin(), ads.end(), [](const json& e) {
        return e["op"] == "show" && e["format"] == "interstitial";
    });
    ASSERT_NE(show, ads.end()) << "no interstitial after the pause";
    EXPECT_EQ((*show)["placement"], 0) << "not the selection placement";
    // AdDelayValue is text, hence stod. The 1e-6 lets a show that lands exactly on the delay pass
    // when the subtraction of two doubles rounds slightly below it.
    EXPECT_GE((*show)["rt"].get<double>() - paused_at,
              std::stod(ZebAdSdk::AdIDs::AdDelayValue) - 1e-6);
    // The search starts at the show, and network and id must both match, so the close of another
    // ad can't be taken for this one's.
    auto closed = std::find_if(show, ads.end(), [&](const json& e) {
        return e["op"] == "closed" && e["network"] == (*show)["network"] &&
               e["id"] == (*show)["id"];
    });
    ASSERT_NE(closed, ads.end());
    // Same frame and same game time at show and close, with more than one second of real time
    // between them further down: together these establish that the ad was up and the game waited.
    EXPECT_EQ((*closed)["frame"], (*show)["frame"]) << "the game ran frames under the ad";
    EXPECT_EQ((*closed)["t"], (*show)["t"]) << "game time passed under the ad";
    EXPECT_GT((*closed)["rt"].get<double>() - (*show)["rt"].get<double>(), 1.0);
    EXPECT_EQ(std::count_if(
                  ads.begin(), ads.end(),
                  [](const json& e) { return e["op"] == "show" && e["format"] == "interstitial"; }),
              1)
        << "one pause, one interstitial";
}

TEST(AdPlacements, WithNoNetworkFillingTheFallbackRunsAndNothingShows) {
    TestRun run({.ad_profile = "no-fill"});
    to_mission_with_ads(run);
    ASSERT_EQ(run.script("press Canvas/Pause\nseconds 15\n"), "");
    int loads = 0;
    for (const json& e : run.events("ad")) {
        EXPECT_NE(e["op"], "show") << e.dump();
        // The comparison adds 1 for a load and 0 for any other event.
        loads += e["op"] == "load";
    }
    EXPECT_GT(loads, 0) << "no network was asked";
    // The loop above rejects any show event, so the fallback is recognised by its log line
    // instead.
    EXPECT_TRUE(run.logged("static fullscreen AD"));
}

// Every request after a withdrawal, whoever makes it (a placement, or a
// network's library reloading or retrying by itself), is non-personalised,
// and no ad asked for with consent is shown after it. Nothing filling is the
// case where the libraries' own retries carry on for the whole run.
class ConsentWithdrawn : public ::testing::TestWithParam<const char*> {};

TEST_P(ConsentWithdrawn, NoRequestAfterItIsPersonalisedInThisRunOrTheNext) {
    // Declared outside the inner block so that the stored refusal outlives the first run. That run
    // is destroyed at the end of the block, before the second one opens the same directory.
    testkit::TempDir data;
    {
        TestRun run({.data_dir = data.path(), .ad_profile = GetParam()});
        run.store().set_int("ConsentAd", 1);
        run.ship_streaming_files();
        run.start();
        ASSERT_TRUE(run.until_scene("Main_Menu", 60));
        ASSERT_EQ(run.script("frames 3\npress Main_Menu/PrivacyPanel/ConsentChecked\n"), "");
        const auto earlier = run.events("ad");
        ASSERT_FALSE(earlier.empty());
        // Establishes the starting point: requests are personalised while consent holds, so the
        // false flags checked later come from the withdrawal and not from a flag that is false
        // throughout.
        for (const json& e : earlier) EXPECT_TRUE(e["personalized"].get<bool>()) << e.dump();

        ASSERT_EQ(run.script("press Main_Menu/WithdrawPanel/Withdraw\n"
                             "press Main_Menu/PrivacyPanel/Close\n"
                             "autopilot on\nseconds 240\n"),
                  "");
        ASSERT_EQ(run.store().get_int("ConsentAd"), 0);
        std::map<std::string, int> loads;
        int shows = 0;
        // The size of the earlier list splits the log, leaving out the events already checked as
        // personalised.
        for (const json& e : ads_from(run, earlier.size())) {
            // Answers to requests made before the withdrawal may still come.
            if (e["op"] != "load" && e["op"] != "show") continue;
            if (e["op"] == "load") ++loads[e["network"].get<std::string>()];
            shows += e["op"] == "show";
            // Shows are checked as well as loads, so an ad fetched under consent and kept ready
            // would fail here if it were shown after the withdrawal.
            EXPECT_FALSE(e["personalized"].get<bool>()) << e.dump(-1);
        }
        EXPECT_FALSE(loads.empty());
        // The libraries that reload and retry by themselves are among them.
        EXPECT_GT(loads["unityad"], 0);
        // Indexing the map gives 0 for a network that made no request, so a silent one fails the
        // comparison rather than throwing.
        EXPECT_GT(loads["ironsource"], 0);
        // Without a show in the all-fill case, the check on shown ads would pass with nothing to
        // look at. With no-fill, no show is required.
        if (std::string(GetParam()) == "all-fill") {
            EXPECT_GT(shows, 0);
        }
    }
    // A later start past the consent page (the refusal stored): every client
    // hears it before its first request.
    TestRun next({.data_dir = data.path(), .ad_profile = GetParam()});
    // ConsentAd is not set here: the 0 written by the first run has to come back from the shared
    // data directory.
    next.ship_streaming_files();
    next.start(1);
    ASSERT_TRUE(next.until_scene("Main_Menu", 60));
    ASSERT_EQ(next.script("seconds 60\n"), "");
    const auto ads = next.events("ad");
    ASSERT_FALSE(ads.empty());
    // Unlike the first run, this one has no requests made under consent, so all its ad events must
    // be non-personalised, whatever their op.
    for (const json& e : ads) EXPECT_FALSE(e["personalized"].get<bool>()) << e.dump(-1);
}

INSTANTIATE_TEST_SUITE_P(AdPlacements, ConsentWithdrawn, ::testing::Values("all-fill", "no-fill"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the hyphenated profile names can't be used directly.
                             return std::string(info.param) == "all-fill" ? "AllFill" : "NoFill";
                         });

// The name becomes the suffix of the test's name and must be unique within the suite.
struct WayInCase {
    const char* name;
    double on_vehicle_panel;  // seconds the player looks at the bus before Play
};

class WayIntoAMission : public ::testing::TestWithParam<WayInCase> {};

TEST_P(WayIntoAMission, ShowsOneGameplayInterstitialHoweverLongThePlayerChoosesTheBus) {
    TestRun run({.ad_profile = "all-fill"});
    run.store().set_int("ConsentAd", 1);
    run.ship_streaming_files();
    run.start();
    ASSERT_TRUE(run.until_scene("Main_Menu", 60));
    ASSERT_EQ(run.script("frames 3\npress Main_Menu/PrivacyPanel/Close\n"), "");
    const size_t before = run.events("ad").size();
    // to_string writes a double with six decimals, so the quick case puts "seconds 0.200000" into
    // the script.
    ASSERT_EQ(run.script("press Main_Menu/MenuPanel/Play\nuntil-scene Level_Selection 30\n"
                         "seconds " + std::to_string(GetParam().on_vehicle_panel) +
                         "\npress Level_Selection/Penal_playerSelection/Play\nframes 2\n"
                         "press Level_Selection/penal_levelselection/Levels/Level_0/Open/Button\n"
                         "until-scene Gameplay 60\nseconds 5\n"),
              "");
    // An event without a placement, such as a pre-load, reads as -1 and is not counted. Counting
    // shows over the whole way in catches both a missing interstitial and a second one after a
    // long stay on the vehicle panel.
    int gp_shows = 0;
    for (const json& e : ads_from(run, before))
        gp_shows += e["op"] == "show" && e.value("placement", -1) == 1;
    EXPECT_EQ(gp_shows, 1);
}

INSTANTIATE_TEST_SUITE_P(Players, WayIntoAMission,
                         ::testing::Values(WayInCase{"Quick", 0.2}, WayInCase{"Slow", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BackUnderAdCase {
    const char* name;
    double into_the_ad;  // seconds after the interstitial came up that the player presses back
    // Whether the press at that moment is expected to end the ad.
    bool closes_it;
};

class BackKeyUnderAnInterstitial : public ::testing::TestWithParam<BackUnderAdCase> {};

TEST_P(BackKeyUnderAnInterstitial, GoesToTheAdAndNeverToThePausedGame) {
    const BackUnderAdCase& c = GetParam();
    TestRun run({.ad_profile = "all-fill"});
    to_mission_with_ads(run);
    const size_t before = run.events("ad").size();
    ASSERT_EQ(run.script("press Canvas/Pause\n"), "");
    // Steps one frame at a time so that shown_at below is read on the first frame found covered.
    // The 600-frame limit ends the wait if no ad comes, and the assertion after it tells the two
    // exits apart.
    for (int i = 0; i < 600 && !run.ads().covering(); ++i) run.frames(1);
    ASSERT_TRUE(run.ads().covering()) << "the pause's interstitial did not come";
    const double shown_at = run.engine().real_time();
    ASSERT_EQ(run.script("seconds " + std::to_string(c.into_the_ad) + "\nkey escape\n"), "");
    const double pressed_at = run.engine().real_time();
    // Leaves time for an ad that ignored the key to end by itself: in the early case the log then
    // reaches about 9.5 seconds past the show.
    ASSERT_EQ(run.script("seconds 8\n"), "");

    // Back on the pause panel resumes the mission, so a key that leaked through would have hidden
    // the panel and set the time scale to 1.
    EXPECT_TRUE(shown(run, "Canvas/PausePanel")) << "the key reached the game after the ad";
    EXPECT_EQ(run.engine().time_scale(), 0);
    const std::vector<json> ads = ads_from(run, before);
    auto closed = std::find_if(ads.begin(), ads.end(), [](const json& e) {
        return e["op"] == "closed" && e["format"] == "interstitial";
    });
    ASSERT_NE(closed, ads.end());
    const double lasted = (*closed)["rt"].get<double>() - shown_at;
    // In the late case, a press at 3.5 seconds must end the ad by about 3.6. In the early case, a
    // press at 1.5 that closed it would give a duration near 1.5, well short of the 5.5 required.
    if (c.closes_it) {
        EXPECT_LT((*closed)["rt"].get<double>() - pressed_at, 0.1) << "back did not close it";
    } else {
        EXPECT_GT(lasted, 5.5) << "back closed it before its close was offered";
    }
    // The key must be taken as back and not as a tap on the ad.
    for (const json& e : ads) EXPECT_NE(e["op"], "clicked") << e.dump();
}

INSTANTIATE_TEST_SUITE_P(Moments, BackKeyUnderAnInterstitial,
                         ::testing::Values(BackUnderAdCase{"BeforeItsCloseIsOffered", 1.5, false},
                                           BackUnderAdCase{"OnceItMayBeClosed", 3.5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenario
