// The placement hooks: the interstitial entry point with its real-time delay,
// the per-screen hooks on the main menu, level selection and mission, and the
// banner coming back when a house ad closes.
#include "ads/mediation/placement_hooks.h"
#include "platform/engine/runtime.h"
#include "tests/mediation/mediation_fixture.h"

namespace mediation_test {
namespace {

using Calls = std::vector<std::string>;
using test_support::RecordingAdLayer;

// Gives each interstitial placement its own single network: 0 shows through admob, 1 through fb, 2
// through chartboost. The network token in a journal entry therefore tells which placement was
// asked, and a test can count one placement without picking up requests made by a screen's own
// hook.
class PlacementHookTest : public MediationTest {
  protected:
    PlacementHookTest() {
        engine.register_scene(4, "Main_Menu", [](engine::Scene& s) {
            s.create("AdHook").add_component<MainMenuPrefab>();
        });
        engine.register_scene(5, "Level_Selection", [](engine::Scene& s) {
            s.create("AdHook").add_component<LevelPlayerPrefab>();
        });
        engine.register_scene(6, "Gameplay", [](engine::Scene& s) {
            s.create("AdHook").add_component<GameplayPrefab>();
        });
        order(0, {"admob"});
        order(1, {"fb"});
        order(2, {"chartboost"});
        // With show_consumes off the networks stay ready after a show, so a second request is seen
        // as a second show and not as a failed one.
        for (const char* t : {"admob", "fb", "chartboost"}) {
            nets[t].interstitial = true;
            nets[t].show_consumes = false;
        }
        // The recorder's calls are reached through the class, not through the fixture, so what
        // earlier work left there has to be dropped before a test compares whole lists.
        RecordingAdLayer::clear();
    }
    void go_to(int index) {
        engine::SceneManager::load(index);
        frames(2);  // the load at the end of the frame, then the screen's first frame
    }
    // Searches inside the entry because the network token comes first. The journal adds up over
    // the test, so results include earlier shows unless the test clears it.
    Calls shows() const {
        Calls out;
        for (const auto& c : calls())
            if (c.find(".show_interstitial") != std::string::npos) out.push_back(c);
        return out;
    }
};

// One delay setting, given as text, with the placement name passed to showAd and the shows
// expected in the end.
struct DelayCase {
    const char* name;
    const char* delay;
    const char* placement;
    double wait;  // real seconds until the wait is over; < 0: the routine ends unfinished
    Calls shows;
};

class AdDelayTest : public PlacementHookTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(AdDelayTest, ThePlacementIsAskedForAfterTheDelayInRealTimeWhileTheGameIsPaused) {
    const DelayCase& c = GetParam();
    ZebAdSdk::AdIDs::AdDelayValue = c.delay;
    engine::Time::set_time_scale(0);
    const double game_time = engine.time();
    AdCalling::showAd(c.placement);
    EXPECT_EQ(analytics(), Calls{"Direct Ad Calling Without Mopub"});
    if (c.wait >= 0) {
        seconds(c.wait - 0.1);
        EXPECT_TRUE(shows().empty()) << "still waiting";
        seconds(0.2);
    } else {
        // Ten times the longest delay in the table, so an empty list means the placement was never
        // asked, not that it is still waiting.
        seconds(30);
    }
    EXPECT_EQ(shows(), c.shows);
    EXPECT_EQ(engine.time(), game_time) << "no game time passed";
    // Recorded again once the wait is over, whatever the placement.
    EXPECT_EQ(events_named("Direct Ad Calling Without Mopub"), c.wait >= 0 ? 2 : 1);
}

// The whole text has to be a finite number: blanks around " 3 " are accepted, while "1s", "inf"
// and an empty text end the routine. Placement names are case-sensitive, so "Selection" waits its
// second and then matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdDelayTest,
    ::testing::Values(DelayCase{"Selection", "1", "selection", 1, {"admob.show_interstitial@0"}},
                      DelayCase{"Gameplay", "2.5", "gp", 2.5, {"fb.show_interstitial@1"}},
                      DelayCase{"Exit", " 3 ", "exit", 3, {"chartboost.show_interstitial@2"}},
                      DelayCase{"UnknownNameWaitsAndAsksNothing", "1", "Selection", 1, {}},
                      DelayCase{"NotANumber", "soon", "selection", -1, {}},
                      DelayCase{"NumberWithUnit", "1s", "selection", -1, {}},
                      DelayCase{"Empty", "", "gp", -1, {}},
                      DelayCase{"NotFinite", "inf", "gp", -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacementHookTest, EachCallWaitsOnItsOwnAndNothingMergesThem) {
    AdCalling::showAd("selection");
    seconds(0.5);
    AdCalling::showAd("selection");
    AdCalling::showAd("exit");
    seconds(0.6);
    EXPECT_EQ(shows(), Calls{"admob.show_interstitial@0"});
    seconds(0.5);
    EXPECT_EQ(calls("admob.show").size(), 2u);
    EXPECT_EQ(calls("chartboost.show").size(), 1u);
}

struct ScreenChangeCase {
    const char* name;
    std::vector<int> screens;  // loaded one after another while the wait runs
    size_t shows;
};

class WaitAndScreenTest : public PlacementHookTest,
                          public ::testing::WithParamInterface<ScreenChangeCase> {};

// Reloading scene 6 over itself counts as the same visit and keeps the wait. Going 4 then 6 does
// not revive it, although the same screen is showing again when the second is up.
TEST_P(WaitAndScreenTest, AWaitEndsWithTheVisitOfTheScreenItWasStartedOn) {
    const ScreenChangeCase& c = GetParam();
    go_to(6);
    AdCalling::showAd("exit");  // a placement no screen asks for by itself
    for (int screen : c.screens) go_to(screen);
    seconds(1.1);
    EXPECT_EQ(calls("chartboost.show").size(), c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitAndScreenTest,
    ::testing::Values(ScreenChangeCase{"StaysOnTheScreen", {}, 1},
                      ScreenChangeCase{"TheScreenIsRebuilt", {6}, 1},
                      ScreenChangeCase{"LeavesTheScreen", {4}, 0},
                      ScreenChangeCase{"LeavesAndComesBack", {4, 6}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacementHookTest, AWaitEndsWithItsHelper) {
    AdCalling::showAd("selection");
    engine.destroy(AdCallingHelper::AdCallingHelper_ins->object());
    seconds(2);
    EXPECT_TRUE(shows().empty()) << "the pending wait went with its helper";
    AdCalling::showAd("selection");  // no helper left: nowhere to wait
    seconds(2);
    EXPECT_TRUE(shows().empty());
}

TEST_F(PlacementHookTest, TheFirstMainMenuVisitAsksForABannerOnlyLaterVisitsForTheInterstitial) {
    ZebAdSdk::AdIDs::AdDelayValue = "1";
    go_to(4);
    // The list has no showAd entry, which is what sets the first visit apart from the later one
    // below.
    EXPECT_EQ(RecordingAdLayer::calls(),
              (Calls{"NativeAdTest.native_Start", "FullInster_ImageController.isLoadingScene=false",
                     "HideBigBanner"}));
    EXPECT_EQ(events_named("First Banner"), 1) << "the banner is asked for at once";
    EXPECT_FALSE(MainMenuPrefab::mainmenufirst);
    seconds(2);
    EXPECT_TRUE(shows().empty());

    go_to(5);
    EXPECT_EQ(calls("fb.set"), Calls{"fb.set_fb_idSelector=0"});
    // Cleared so that the checks after the next load see only what the second menu visit did.
    nets.journal.clear();
    RecordingAdLayer::clear();
    go_to(4);
    EXPECT_EQ(RecordingAdLayer::calls().back(), "showAd:selection");
    EXPECT_EQ(calls("admob.hidebanner"), Calls{"admob.hidebanner"}) << "its smart banner goes";
    EXPECT_EQ(calls("fb.set"), Calls{"fb.set_fb_idSelector=0"});
    // Engine events are not cleared with the journal, so 2 means one for each menu visit.
    EXPECT_EQ(events_named("First Banner"), 2);
    seconds(1.1);
    // The level selection's "gp" wait ended when the player left it for the menu.
    EXPECT_EQ(shows(), (Calls{"admob.show_interstitial@0"}));
}

TEST_F(PlacementHookTest, TheLevelSelectionAsksForTheGameplayInterstitial) {
    // Starts paused so that the scale of 1 checked below must come from entering the screen.
    engine::Time::set_time_scale(0);
    go_to(5);
    EXPECT_EQ(engine.time_scale(), 1.0f);
    EXPECT_EQ(RecordingAdLayer::calls(), Calls{"showAd:gp"});
    seconds(1.1);
    EXPECT_EQ(shows(), Calls{"fb.show_interstitial@1"});
}

// The first rebuild falls in the middle of the wait, the second after its show. Neither may ask
// again; only passing through scene 6 begins a new visit and brings the second show.
TEST_F(PlacementHookTest, TheLevelScreenAsksOncePerVisitHoweverOftenItIsRebuilt) {
    go_to(5);
    seconds(0.5);
    go_to(5);  // the vehicle panel's Play opens the level grid so
    seconds(1.1);
    go_to(5);
    seconds(1.1);
    EXPECT_EQ(shows(), Calls{"fb.show_interstitial@1"});
    // One event is recorded when showAd is called and one when its wait ends, so a merged or
    // repeated request would change this count.
    EXPECT_EQ(events_named("Direct Ad Calling Without Mopub"), 2) << "one request, one wait";

    go_to(6);
    go_to(5);  // the next mission's way in
    seconds(1.1);
    EXPECT_EQ(shows().size(), 2u);
}

TEST_F(PlacementHookTest, TheMissionAsksForTheSmartBannerOnAndroidOnly) {
    go_to(6);
    EXPECT_EQ(calls("fb.set"), Calls{"fb.set_fb_idSelector=2"});
    EXPECT_EQ(calls("admob.request_smart_banner").size(), 1u);
    EXPECT_EQ(RecordingAdLayer::calls(), Calls{"HideBigBanner"});

    device.set_platform(platform::RuntimePlatform::Desktop);
    nets.journal.clear();
    go_to(6);
    EXPECT_TRUE(calls("admob.request_smart_banner").empty());
}

// The panel flag is cleared even with no banner to hide. The second call still hides the banner
// with the flag already false, so the hiding depends on the view alone.
TEST_F(PlacementHookTest, HideBigBannerHidesTheMediumRectangleOnlyWhenThereIsOne) {
    AdCallingHelper::PanelActivate = true;
    AdCallingHelper::HideBigBanner();
    EXPECT_TRUE(nets.journal.empty());
    EXPECT_FALSE(AdCallingHelper::PanelActivate);
    nets.screens.big_banner_view = true;
    AdCallingHelper::HideBigBanner();
    EXPECT_EQ(nets.journal, Calls{"admob.hide_Big_banner"});
}

// A screen, whether a native ad already fills its banner place, and the journal expected from the
// close alone.
struct CrossCase {
    const char* name;
    int scene;
    bool native_in_place;
    Calls banner_calls;  // what a closing house ad asks for
};

class CrossBtnTest : public PlacementHookTest, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(CrossBtnTest, AClosingHouseAdBringsTheScreensBannerBackWhileTheScreenIsShown) {
    const CrossCase& c = GetParam();
    // Placement 3 is the one the menu and level selection load their banner from, so it needs a
    // network in its order list. The mission asks for the smart banner instead, which carries no
    // placement.
    order(3, {"admob"});
    go_to(c.scene);
    controller->is_nativebanercheck = c.native_in_place;
    nets.journal.clear();
    AdsMainManagerController::raise_fullinster_crossbtn_Event();
    EXPECT_EQ(nets.journal, c.banner_calls);

    // Hidden, the hook no longer listens.
    nets.journal.clear();
    // The event is static and outlives the screens, so a hook has to unsubscribe when it is
    // switched off, not just ignore the call.
    engine.find("AdHook")->set_active(false);
    AdsMainManagerController::raise_fullinster_crossbtn_Event();
    EXPECT_TRUE(nets.journal.empty());
    EXPECT_TRUE(AdsMainManagerController::crossbtn.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CrossBtnTest,
    ::testing::Values(CrossCase{"MainMenu", 4, false, {"admob.load_banner@3"}},
                      CrossCase{"MainMenuWithNativeAd", 4, true, {}},
                      CrossCase{"LevelSelection", 5, false, {"admob.load_banner@3"}},
                      CrossCase{"Gameplay", 6, false, {"admob.request_smart_banner"}},
                      CrossCase{"GameplayWithNativeAd", 6, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two subscriptions here would mean the menu's hook stayed on after its screen had gone, and one
// closing house ad would call both.
TEST_F(PlacementHookTest, TheNextScreensHookTakesOverTheSubscription) {
    go_to(4);
    go_to(6);
    EXPECT_EQ(AdsMainManagerController::crossbtn.size(), 1u);
}

}  // namespace
}  // namespace mediation_test
