// The start-up scene's document sequence, latest-exit timer and bring-up over
// the real scenes, with the sample server answered by the fake transport.
#include <gtest/gtest.h>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/startup/orveclocal.h"
#include "consent/privacy_text_getter.h"
#include "platform/engine/runtime.h"
#include "tests/startup/startup_fixture.h"

using namespace startup_test;
using ZebAdSdk::OrvexAds;

namespace {

// The recorded call that creates the ad layer. Counting it with seam_calls() shows that the
// bring-up happened once, whether the document sequence or the exit timer set it off.
constexpr const char* kBringUp = "AdsMainManagerController.create";

// Keeps no run of its own, because the tests need different options. online() prepares a run
// without starting it, so a test can replace single server answers between online() and
// start_with_consent().
class SplashSequence : public ::testing::Test {
  protected:
    void online(TestRun& run) {
        ship_files(run);
        serve_samples(run);
    }
};

TEST_F(SplashSequence, OnlineItReadsAllThreeDocumentsBringsTheAdLayerUpOnceAndLeavesAtTheTimer) {
    // No network fills: a splash ad on screen would hold the frames timed here.
    TestRun run{{.ad_profile = "no-fill"}};
    online(run);
    start_with_consent(run);
    run.frames(1);
    ASSERT_EQ(run.engine().active_scene()->name(), "Splash");
    // The slow speed of a splash still waiting. The same bar goes to 30 when the timer ends the
    // splash, and to 10 when the offline path does.
    EXPECT_FLOAT_EQ(bar_speed(run), 0.2f);
    run.frames(40);

    // The documents are read one after the other, hence the strict order of the three times. "G"
    // may fall in the same frame as the full document, so it is compared with >=. An absent log
    // line has the time -1, which is how "L" is shown not to have occurred.
    const double local = log_time(run, "localadscomplete");
    const double account = log_time(run, "Acount type complete");
    const double full = log_time(run, "Globalxml type complete");
    const double g = log_time(run, "G");
    ASSERT_GE(local, 0);
    EXPECT_GT(account, local);
    EXPECT_GT(full, account);
    EXPECT_GE(g, full);
    EXPECT_EQ(log_time(run, "L"), -1);
    // The kind tells how far the sequence came: Local until the local document is read, AGlobal
    // while the account document is awaited, Global once the full one has been taken.
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Global);
    EXPECT_EQ(run.web().request_count(kAccountUrl), 1);
    EXPECT_EQ(run.web().request_count(kFullUrl), 1);
    const auto events = usage_events(run);
    for (const char* name : {"InGame XML Available", "Account XML Available",
                             "OnlineGame XML Available", "Consent Check"})
        EXPECT_NE(std::find(events.begin(), events.end(), name), events.end()) << name;
    EXPECT_EQ(PrivacyTextGetter::privacy_Content, source_text("UserContent.txt"));
    EXPECT_TRUE(run.logged("NET (((((((((((((((((((((((((    = True"));
    EXPECT_FALSE(shown(run, "Splash/panelhomead")) << "no house ad: the panel goes";
    EXPECT_EQ(run.device().sleep_timeouts, (std::vector<int>{-1, -1})) << "awake for each fetch";
    EXPECT_EQ(OrvexAds::packageName, AGameUtils::PACKAGE_NAME);
    EXPECT_EQ(ZebAdSdk::AdIDs::AppBundleID, "1");

    // The application id has to be set before the ad layer is created, and the networks' first
    // requests come after that, in this order.
    const std::vector<std::string> bring_up = {"FacebookSettings.AppIds[0]=1893204567123490",
                                               kBringUp,
                                               "Admob.request_interestitial",
                                               "AudienceNetwork.LoadInterstitial",
                                               "Chartboost.casheinstertital",
                                               "IronSource.loadInterstitial",
                                               "AppLovin.preloadInterstitial",
                                               "StartApp.request_interstad"};
    // Guards the range below: begin() plus eight on a shorter list would run past its end.
    // Comparing just the first eight calls leaves later ad calls free to follow.
    ASSERT_GE(test_support::RecordingAdLayer::calls().size(), bring_up.size());
    EXPECT_EQ(
        std::vector<std::string>(test_support::RecordingAdLayer::calls().begin(),
                                 test_support::RecordingAdLayer::calls().begin() + bring_up.size()),
        bring_up);
    EXPECT_EQ(seam_calls(kBringUp), 1);
    EXPECT_EQ(run.facebook().app_id, "1893204567123490")
        << "the configured application id reaches the Facebook client";
    EXPECT_TRUE(shown(run, "GifHandlerObj"));
    EXPECT_EQ(seam_calls("MyGifHandler.start"), 1) << "the shown GIF cache object starts";
    EXPECT_NE(run.find("AdManager"), nullptr) << "the ad manager object exists";
    // A second object with this tag would make the lookup of the controller ambiguous, so the
    // count is checked before the component on it.
    const auto cameras = run.engine().find_with_tag("MainCamera");
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0]->get_component<Orveclocal>(), Orveclocal::Orveclocal_ins)
        << "the ad layer finds the controller on the camera";

    // Steps frame by frame, for at most 1800 frames, to read the bar speed at the moment of the
    // exit. The splash stays one more second, and after that the bar is gone with its scene.
    for (int i = 0; i < 30 * 60 && log_time(run, "nextscene") < 0; ++i) run.frames(1);
    EXPECT_EQ(bar_speed(run), 30) << "the bar races to the end as the splash leaves";

    ASSERT_TRUE(run.until_scene("Main_Menu", 30));
    const double exit = log_time(run, "nextscene");
    // Exit at 25 game seconds plus one second until the menu, so the menu is expected at about 26.
    // Leaving three seconds after the sequence is kept for paths that end in "L".
    EXPECT_GT(exit, 25.0) << "a successful full document does not leave early";
    EXPECT_LT(exit, 25.1);
    EXPECT_NEAR(scene_time(run, "Main_Menu"), exit + 1, 0.02);
    EXPECT_EQ(seam_calls(kBringUp), 1) << "the timer finds the bring-up done";
    EXPECT_LT(log_time(run, "loadnextscene"), scene_time(run, "Main_Menu") + 0.01);
}

// Follows the chain in two stretches. "G" falls within the first second, so the step due one
// second after it comes before 2.1 seconds, the end of the second stretch; the panel is expected
// hidden after the first and shown after the second.
TEST_F(SplashSequence, TheStartUpAdChainGoesThroughTheSplashInterstitialToTheNativePanel) {
    // No network fills: a splash ad on screen would hold the frames timed here.
    TestRun run{{.ad_profile = "no-fill"}};
    online(run);
    start_with_consent(run);
    run.seconds(1);
    const double g = log_time(run, "G");
    ASSERT_GE(g, 0);
    EXPECT_GE(log_time(run, "startApp ============================="), g);
    EXPECT_EQ(seam_calls("Load_Splash_Ad"), 1);
    // These log lines put the value in front of the name: the house ad is switched on, the ad
    // manager exists, but no image is available. The last one makes the house ad step pass on.
    EXPECT_TRUE(run.logged("TrueOrvexAds.AD_FullScreenHomeFlag=========================="));
    EXPECT_TRUE(run.logged("TrueOrveclocal.admanagercreated=========================="));
    EXPECT_TRUE(run.logged(
        "False FuLLInster_ImageSaver.instance.is_firstAvailable=========================="));
    EXPECT_EQ(run.store().get_string("StartAppID"), "208417699") << "the full document's id";
    EXPECT_EQ(seam_calls("PopupView.OnDialogPopUp"), 0) << "the dialog is switched off";
    EXPECT_FALSE(shown(run, "Splash/fbnativemedium"));
    run.seconds(1.1);
    EXPECT_NEAR(log_time(run, "loading Native called . . . . . . . . ."), g + 1, 0.05)
        << "the house ad step finds no image and passes on";
    EXPECT_TRUE(shown(run, "Splash/fbnativemedium"));
    EXPECT_FALSE(shown(run, "Splash/disclamerText"));
    EXPECT_EQ(seam_calls("NativeAdTest.native_Start"), 1);
    EXPECT_EQ(run.engine().time_scale(), 1);
}

TEST_F(SplashSequence, WithStartAppSwitchedOffTheNativePanelComesStraightFromTheBringUp) {
    TestRun run;
    online(run);
    // Replaces the whole full document, so the new-game dialog has to be switched off here again;
    // left on, it would freeze the splash before the native panel.
    run.web().respond(
        kFullUrl, full_document_with({kNoNewGameDialog,
                                      {"DisableStartApp=\"false\"", "DisableStartApp=\"true\""}}));
    start_with_consent(run);
    run.seconds(3);
    EXPECT_TRUE(run.logged("fbnative ============================="));
    EXPECT_EQ(seam_calls("Load_Splash_Ad"), 0);
    EXPECT_FALSE(run.logged("ShowStartApp FuctionCalled*****************"));
    // A tolerance of 0.001 s is far below one frame, so the panel has to come in the same frame as
    // "G", without the one-second wait of the interstitial route.
    EXPECT_NEAR(log_time(run, "loading Native called . . . . . . . . ."), log_time(run, "G"),
                0.001);
    EXPECT_TRUE(shown(run, "Splash/fbnativemedium"));
}

// Extensions add to the 25 seconds: 8 gives 33, and 8 then 5 gives 38. Ten seconds with the time
// scale at 0 leave the exit at 25 game seconds but move it to 35 in real time.
TEST_F(SplashSequence, TheLatestExitMovesWithEachExtensionAndStandsStillWhileTimeIsFrozen) {
    struct Case {
        std::vector<float> extensions;
        double frozen_real_seconds;
        double exit;  // game seconds of "nextscene"
    };
    const Case cases[] = {{{}, 0, 25}, {{8}, 0, 33}, {{8, 5}, 0, 38}, {{}, 10, 25}};
    for (const Case& c : cases) {
        // No network fills: a splash ad on screen would hold the frames timed here.
        TestRun run{{.ad_profile = "no-fill"}};
        online(run);
        start_with_consent(run);
        run.seconds(2);
        for (float e : c.extensions) Orveclocal::Orveclocal_ins->setnextscentimer(e);
        if (c.frozen_real_seconds > 0) {
            // seconds() goes on advancing real time while game time stands still, and the timer
            // must not run out meanwhile. The scale is set back afterwards, since the splash could
            // not leave without game time.
            run.engine().set_time_scale(0);
            run.seconds(c.frozen_real_seconds);
            EXPECT_EQ(log_time(run, "nextscene"), -1);
            run.engine().set_time_scale(1);
        }
        ASSERT_TRUE(run.until_scene("Main_Menu", 60));
        EXPECT_NEAR(log_time(run, "nextscene"), c.exit, 0.1) << c.extensions.size();
        EXPECT_NEAR(scene_time(run, "Main_Menu"), c.exit + 1, 0.1);
        double rt = -1;
        // log_time() is compared with game seconds, so the real time is taken from the event
        // itself. The value stays at -1 if the line is missing, and the check then fails.
        for (const auto& e : run.events("log"))
            if (e["text"] == "nextscene") rt = e["rt"];
        EXPECT_NEAR(rt, c.exit + c.frozen_real_seconds, 0.1) << "real time went on while frozen";
    }
}

// Without a network the account document is not requested and the sequence ends in "L". The ad
// layer is still brought up once, but no start-up ad is tried, and the menu comes three seconds
// after "L" instead of at the timer.
TEST_F(SplashSequence, OfflineTheFetchIsHaltedAndTheMainMenuFollowsThreeSecondsLater) {
    TestRun run({.offline = true});
    ship_files(run);
    start_with_consent(run);
    run.frames(10);
    EXPECT_TRUE(run.logged("NET (((((((((((((((((((((((((    = False"));
    EXPECT_FALSE(shown(run, "Splash/panelhomead"));
    EXPECT_TRUE(run.logged("ZEB SDK::Internet not Available. Dont Expect any ads."));
    const double l = log_time(run, "L");
    ASSERT_GE(l, 0);
    EXPECT_EQ(bar_speed(run), 10);
    EXPECT_EQ(run.web().request_count(kAccountUrl), 0) << "nothing is fetched offline";
    EXPECT_EQ(seam_calls(kBringUp), 1);
    EXPECT_FALSE(run.logged("startApp in else =============================")) << "no ad chain";
    const auto events = usage_events(run);
    EXPECT_NE(std::find(events.begin(), events.end(), "Consent Check"), events.end());
    ASSERT_TRUE(run.until_scene("Main_Menu", 10));
    EXPECT_NEAR(scene_time(run, "Main_Menu"), l + 3, 0.05);
}

// What counts is whether the answer is recognised as a failure. The site-info page and the 404 end
// in "L" and leave three seconds later; a body that arrives with status 200 but does not decipher
// gives no "L", so the menu waits for the timer, 25 + 1 = 26 seconds.
TEST_F(SplashSequence, AnAccountDocumentThatCannotBeUsedTakesItsOwnPath) {
    struct Case {
        const char* name;
        long status;
        std::string body;
        bool leaves_after_three_seconds;  // otherwise the timer decides
    };
    const Case cases[] = {
        {"site-info page", 200, "<html><body class=\"site-info\">Coming soon</body></html>", true},
        {"404", 404, "Not Found", true},
        {"undecipherable", 200, "bm90IGEgZG9jdW1lbnQgYXQgYWxs", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRun run;
        online(run);
        run.web().respond_status(kAccountUrl, c.status, c.body);
        start_with_consent(run);
        run.frames(10);
        // Holds for all three cases: without a usable account document the full one is not asked
        // for, and the kind stays where the account step left it.
        EXPECT_EQ(run.web().request_count(kFullUrl), 0);
        EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
        ASSERT_TRUE(run.until_scene("Main_Menu", 40));
        if (c.leaves_after_three_seconds) {
            const double l = log_time(run, "L");
            ASSERT_GE(l, 0);
            EXPECT_NEAR(scene_time(run, "Main_Menu"), l + 3, 0.05);
        } else {
            EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 2);
            EXPECT_EQ(log_time(run, "L"), -1);
            EXPECT_NEAR(scene_time(run, "Main_Menu"), 26, 0.1);
        }
        EXPECT_EQ(seam_calls(kBringUp), 1);
    }
}

// Differs from the account document in its effect on the exit: "L" from a 404 here does not
// shorten the splash, and both cases reach the menu at 26 seconds. The ad layer comes up whether
// the outcome is "L" or "G".
TEST_F(SplashSequence, AFullDocumentThatFailsGivesLAndOneThatDoesNotDecipherStillGivesG) {
    struct Case {
        const char* name;
        long status;
        std::string body;
        const char* outcome;
    };
    const Case cases[] = {{"404", 404, "", "L"}, {"undecipherable", 200, "garbage!", "G"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRun run;
        online(run);
        run.web().respond_status(kFullUrl, c.status, c.body);
        start_with_consent(run);
        run.frames(20);
        EXPECT_GE(log_time(run, c.outcome), 0);
        EXPECT_EQ(seam_calls(kBringUp), 1);
        ASSERT_TRUE(run.until_scene("Main_Menu", 40));
        EXPECT_NEAR(scene_time(run, "Main_Menu"), 26, 0.1) << "the timer decides";
    }
}

TEST_F(SplashSequence, WhileTheAccountDocumentIsOnItsWayTheKindIsAGlobalAndTheTimerDecides) {
    TestRun run;
    online(run);
    // The request stays open without an answer, so neither success nor failure can end the
    // sequence. That leaves the timer as the one thing that can bring up the ad layer.
    run.web().hang(kAccountUrl);
    start_with_consent(run);
    run.frames(10);
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
    EXPECT_EQ(run.web().request_count(kAccountUrl), 1) << "asked for once";
    EXPECT_EQ(seam_calls(kBringUp), 0) << "no bring-up before the sequence ends";
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    EXPECT_NEAR(log_time(run, "nextscene"), 25, 0.1);
    EXPECT_EQ(seam_calls(kBringUp), 1) << "the timer ends the sequence and brings the layer up";
    // Counted again after the exit, because the timer must not send the request a second time.
    EXPECT_EQ(run.web().request_count(kAccountUrl), 1);
}

TEST_F(SplashSequence, AMissingLocalDocumentLeavesTheKindAtLocalAndTheTimerDecides) {
    // Works on a copy so that removing the document does not affect other tests. The copy is
    // declared before the run and therefore destroyed after it, which keeps the folder in place
    // for as long as the run may read from it.
    AssetsCopy assets;
    fs::remove(assets.streaming("BusSim_UserDetails.xml"));
    TestRun run({.assets_dir = assets.path()});
    ship_files(run);
    serve_samples(run);
    start_with_consent(run);
    run.frames(10);
    EXPECT_TRUE(run.logged("filenotfound"));
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Local);
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    // The account request depends on the local document having been read, so although the server
    // is ready it is not contacted.
    EXPECT_EQ(run.web().request_count(kAccountUrl), 0);
    EXPECT_NEAR(log_time(run, "nextscene"), 25, 0.1);
    EXPECT_EQ(seam_calls(kBringUp), 1) << "the timer brings the ad layer up";
}

// The two rounds reach the menu by different routes first: with the samples served the timer
// decides, without them the account document cannot be had and "L" does. A return has to work
// after both, since the finished sequence will not trigger a second exit by itself.
TEST_F(SplashSequence, ReturningToTheSplashRepeatsNeitherTheSequenceNorTheBringUpAndLeavesAgain) {
    for (bool by_timer : {true, false}) {
        SCOPED_TRACE(by_timer ? "first exit by the timer" : "first exit after L");
        TestRun run;
        ship_files(run);
        if (by_timer) serve_samples(run);
        start_with_consent(run);
        ASSERT_TRUE(run.until_scene("Main_Menu", 40));
        // Remembers how many requests the first visit made, so that the loop at the end looks at
        // those of the second visit alone.
        const auto requests = run.web().requested().size();
        // Loads by index; the check two lines on confirms that index 1 is the splash.
        engine::SceneManager::load(1);
        run.frames(2);
        ASSERT_EQ(run.engine().active_scene()->name(), "Splash");
        ASSERT_TRUE(run.until_scene("Main_Menu", 40)) << "a later visit still leaves";
        // These three counts span both visits, so 1 means that the second visit added nothing.
        EXPECT_EQ(seam_calls(kBringUp), 1);
        EXPECT_EQ(run.web().request_count(kAccountUrl), 1);
        EXPECT_EQ(logs_starting(run, "localadscomplete"), 1);
        int document_reads = 0;
        for (auto i = requests; i < run.web().requested().size(); ++i)
            document_reads += run.web().requested()[i].find("UserDetails.xml") != std::string::npos;
        EXPECT_EQ(document_reads, 0);
    }
}

}  // namespace
