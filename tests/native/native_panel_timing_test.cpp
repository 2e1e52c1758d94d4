// When a loaded native ad is declared a success, what the button lock holds and for how long,
// the click fill draw, the hand-off to a house ad on screen, and hiding a panel mid-way.
#include <functional>
#include <string>

#include "ads/crosspromo/full_inster_image_controller.h"
#include "ads/mediation/ad_calling_helper.h"
#include "ads/mediation/native_panel_seam.h"
#include "ads/native/native_click_fill.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/ui.h"
#include "tests/native/native_panel_fixture.h"

namespace native_test {
namespace {

using ZebAdSdk::OrvexAds;
using K = NativeAdtype;
using P = Adplacementtype;

// ---------------------------------------------------------------- the poll

struct PollCase {
    const char* name;
    PanelSetup setup;
    std::function<void()> configure;
    // Whether success has to wait for twelve polls; if not, it must be declared by the end of the
    // frame that follows the fill.
    bool delayed;
    // Independent of the delay: a loading panel can wait with its button usable, and a full-screen
    // one can lock its button without waiting.
    bool cta_locked;
};

class Poll : public NativePanelTest, public ::testing::WithParamInterface<PollCase> {};

// A filled ad appears at once, but success may be held back while the panel polls. The content,
// the call-to-action button and the moment of success are therefore checked separately.
TEST_P(Poll, ADelayedPanelWaitsTwelvePollsAnUndelayedOneNone) {
    const PollCase& c = GetParam();
    // The rows use several kinds. With these fill switches open each of them gets a load to
    // answer, and the delay switch is what the row is about.
    OrvexAds::FBSucessFill = OrvexAds::FBLevelFill = OrvexAds::FBSplashFill = true;
    // Called without a check, so a row with nothing to switch still gives an empty lambda; an
    // empty std::function would throw.
    c.configure();
    build_screen(c.setup);
    show_and_wait();
    answer_native(true);
    EXPECT_TRUE(panel->ad_content_shown()) << "the ad shows while it is polled";
    EXPECT_EQ(panel->callToActionButton->interactable, !c.cta_locked);
    if (!c.delayed) {
        EXPECT_TRUE(success_declared());
        return;
    }
    EXPECT_FALSE(success_declared());
    // Stops about 0.2 s short of the twelfth poll, and the 0.4 s below then ends about 0.2 s
    // beyond it, so both an early and a late success are caught.
    seconds(12 * NativeAdTest::kPollEvery - 0.2);
    EXPECT_FALSE(success_declared());
    seconds(0.4);
    EXPECT_TRUE(success_declared());
    // The counter must stand at 12, so a different number of polls fails the test even if the time
    // fits.
    EXPECT_EQ(panel->count_coverdelaytime, 12);
}

// The rows work by contrast: FBDelayLoadingFill holds back LoadingLeft but not LoadingRight, and
// FBDelayPanelFill holds back the success panel but not a loading screen.
INSTANTIATE_TEST_SUITE_P(
    Table, Poll,
    ::testing::Values(PollCase{"InGameUndelayed", {K::Success, P::Success}, [] {}, false, false},
                      PollCase{"InGameUnderPanelDelay",
                               {K::Success, P::Success},
                               [] { OrvexAds::FBDelayPanelFill = true; },
                               true,
                               true},
                      PollCase{"LoadingLeftUnderLoadingDelay",
                               {K::Levelloading, P::LoadingLeft, "Loading"},
                               [] { OrvexAds::FBDelayLoadingFill = true; },
                               true,
                               false},
                      PollCase{"LoadingRightIgnoresTheLoadingDelay",
                               {K::Levelloading, P::LoadingRight, "Loading"},
                               [] { OrvexAds::FBDelayLoadingFill = true; },
                               false,
                               false},
                      PollCase{"SplashLeftUnderDelayFill",
                               {K::StartSplash, P::SplashLeft, "Splash"},
                               [] { OrvexAds::FBDelayFill = true; },
                               true,
                               true},
                      PollCase{"FullScreenLocksItsButtonButDoesNotWait",
                               {K::FullScreen, P::FullScreen, "Loading"},
                               [] { OrvexAds::FBDelayFill = true; },
                               false,
                               true},
                      PollCase{"PanelDelayLeavesLoadingScreensAlone",
                               {K::Levelloading, P::LoadingLeft, "Loading"},
                               [] { OrvexAds::FBDelayPanelFill = true; },
                               false,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// The grey is the same in both places; the slot changes only the alpha.
struct BackgroundCase {
    const char* name;
    PanelSetup setup;
    int alpha;  ///< of 255, while the ad shows
};

class Background : public NativePanelTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(Background, IsClearUntilTheAdShowsAndDarkerOnAFullScreenSlot) {
    OrvexAds::FBSucessFill = true;
    build_screen(GetParam().setup);
    // Held by reference, so the later checks read the live colour and not a copy from before the
    // showing.
    const engine::Image& background = *panel->object().get_component<engine::Image>();
    show_and_wait();
    // The wait is over and a load is open, but without an answer there must be no shade yet.
    EXPECT_EQ(background.color, (engine::Color{0, 0, 0, 0}));
    answer_native(true);
    const float shade = 50.0f / 255;
    // Channels run from 0 to 1: an alpha of 150 becomes about 0.59 and 250 about 0.98, while the
    // grey of 50 is about 0.20.
    EXPECT_EQ(background.color, (engine::Color{shade, shade, shade, GetParam().alpha / 255.0f}));
    // The new showing has no answer yet, so a shade left over from the first one would be caught
    // here.
    show_panel(false);
    show_panel();
    EXPECT_EQ(background.color, (engine::Color{0, 0, 0, 0})) << "a fresh showing starts clear";
}

INSTANTIATE_TEST_SUITE_P(
    Places, Background,
    ::testing::Values(BackgroundCase{"InGame", {K::Success, P::Success}, 150},
                      BackgroundCase{"FullScreen", {K::FullScreen, P::FullScreen, "Loading"}, 250}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the button lock

struct LockCase {
    const char* name;
    bool panel_delay;
    // Silent gives no answer at all, to show that the lock also ends without one.
    enum { Fill, NoFill, Silent } answer;
    double locked_at;    ///< seconds after the answer when the screen is still locked
    double unlocked_at;  ///< ... and when it has its buttons back
};

class ButtonLock : public NativePanelTest, public ::testing::WithParamInterface<LockCase> {};

// Follows one lock from the end of the wait to its release. The two screen buttons play different
// parts: resume must go off and come back, while menu is off beforehand and must stay off, so a
// release that switched every button on would fail.
TEST_P(ButtonLock, LocksTheScreenAroundTheAdAndGivesItBack) {
    const LockCase& c = GetParam();
    OrvexAds::FBSucessFill = true;
    OrvexAds::FBBtnInteractableFill = true;
    OrvexAds::FBDelayPanelFill = c.panel_delay;
    build_screen({K::Success, P::Success});
    menu->interactable = false;  // switched off by its own screen
    show_and_wait();
    EXPECT_TRUE(AdCallingHelper::PanelActivate);
    EXPECT_FALSE(resume->interactable);
    // One fill is enough for success, but a failure is final only after all three identifiers have
    // failed, hence three answers.
    if (c.answer != LockCase::Silent)
        for (int i = 0; i < (c.answer == LockCase::Fill ? 1 : 3); ++i)
            answer_native(c.answer == LockCase::Fill);
    // The final failure releases the screen at once, so its row has no moment at which the lock
    // still holds.
    if (c.locked_at > 0) {
        seconds(c.locked_at);
        EXPECT_FALSE(resume->interactable) << "still locked";
    }
    // Runs only the rest of the time: after a success 2.2 - 1.8 = 0.4 s more. In the seven-second
    // rows the lock is already 0.1 s old at the answer, so the checks at 6.7 s and 7.0 s see it at
    // an age of about 6.8 s and 7.1 s.
    seconds(c.unlocked_at - c.locked_at);
    EXPECT_TRUE(resume->interactable) << "given back";
    EXPECT_FALSE(menu->interactable) << "a button its screen had switched off stays off";
    // Under the panel delay the ad's own button is still off after the screen has been released,
    // so the two locks end separately.
    EXPECT_EQ(panel->callToActionButton->interactable, !c.panel_delay)
        << "the call-to-action lock is not the screen's";
}

// The lock came 0.1 s before the answer (the fixture waits a little past the 2 s).
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonLock,
    ::testing::Values(LockCase{"TwoSecondsAfterSuccess", false, LockCase::Fill, 1.8, 2.2},
                      LockCase{"SevenSecondsAtMostUnderPanelDelay", true, LockCase::Fill, 6.7, 7.0},
                      LockCase{"AtOnceOnTheFinalFailure", false, LockCase::NoFill, 0, 0.02},
                      LockCase{"SevenSecondsWhenNoAnswerComes", false, LockCase::Silent, 6.7, 7.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The switch comes on between the showing and the final failure, so the failure is handled with no
// buttons held in btn_Array. It must not touch menu, which its screen had switched off.
TEST_F(NativePanelTest, UnlockingWhenNothingWasLockedChangesNoButton) {
    OrvexAds::FBSucessFill = true;
    build_screen({K::Success, P::Success});
    menu->interactable = false;
    show_and_wait();
    EXPECT_TRUE(resume->interactable) << "no lock without the switch";
    OrvexAds::FBBtnInteractableFill = true;  // as a later document might switch it on
    // Three failures make the failure final, the event that releases a held lock at once in the
    // table above.
    for (int i = 0; i < 3; ++i) answer_native(false);
    EXPECT_TRUE(resume->interactable);
    EXPECT_FALSE(menu->interactable);
    EXPECT_TRUE(panel->btn_Array.empty());
}

// No load has been answered and the lock's time is not up, so hiding the panel must release the
// buttons by itself.
TEST_F(NativePanelTest, HidingAPanelWhileItsLockHoldsGivesTheButtonsBack) {
    OrvexAds::FBSucessFill = true;
    OrvexAds::FBBtnInteractableFill = true;
    build_screen({K::Success, P::Success});
    show_and_wait();
    ASSERT_FALSE(resume->interactable);
    show_panel(false);
    EXPECT_TRUE(resume->interactable);
}

TEST_F(NativePanelTest, AScreenTornDownWhileTheLockHoldsGoesCleanly) {
    OrvexAds::FBSucessFill = true;
    OrvexAds::FBBtnInteractableFill = true;
    build_screen({K::Success, P::Success});
    show_and_wait();
    // Makes sure that buttons really are held when the fixture goes; with an empty list the
    // teardown would have no lock to deal with.
    ASSERT_FALSE(panel->btn_Array.empty());
    // The fixture's engine goes with the lock still on: the panel's hide steps walk a
    // screen that is being taken down.
}

// ---------------------------------------------------------------- the click fill

class ClickFillDraw : public NativePanelTest, public ::testing::WithParamInterface<int> {};

// Runs once per draw, with click fill starting in the state that the draw has to change.
TEST_P(ClickFillDraw, FiftyPercentSwitchesClickFillOnForTheDrawsZeroToFive) {
    const int a = GetParam();
    OrvexAds::FBClickFillAdjust = "50";
    OrvexAds::FBClickFill = a <= 5;  // the opposite of what the draw gives for "50"
    // After this line draw 3 starts from false and has to end at true, and draw 8 starts from true
    // and has to end at false. A panel that left the switch alone would fail for every value.
    OrvexAds::FBClickFill = !OrvexAds::FBClickFill;
    native_panel::ClickFill::draw = [a] { return a; };
    build_screen({K::StartSplash, P::SplashLeft, "Splash"});
    show_and_wait();
    EXPECT_EQ(OrvexAds::FBClickFill, a <= 5);
    EXPECT_EQ(panel->temp_clickrate, 50);
}

// The end of Range is exclusive, so the draws are 0 to 10, and 5 and 6 lie on either side of the
// change.
INSTANTIATE_TEST_SUITE_P(Draws, ClickFillDraw, ::testing::Range(0, 11));

// Two groups are treated alike: whole numbers at or below zero, and texts that are not a whole
// number. Neither may alter FBClickFill, whichever way it stood before.
TEST_F(NativePanelTest, AnAdjustmentOfNoneOrNotAWholeNumberLeavesClickFillAsItIs) {
    struct Case {
        const char* text;
        bool whole;
    };
    // The rejected texts cover missing digits, trailing characters, a leading space, a double sign
    // and a value too large for a 32-bit int.
    for (const Case c : {Case{"-1", true}, Case{"0", true}, Case{"-20", true}, Case{"", false},
                         Case{"abc", false}, Case{"12.5", false}, Case{" 50", false},
                         Case{"50%", false}, Case{"+-5", false}, Case{"99999999999", false}})
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::string("\"") + c.text + "\"");
            OrvexAds::FBClickFillAdjust = c.text;
            OrvexAds::FBClickFill = before;
            // Draw 0 is one that switches click fill on at 50 percent, so a text such as "50%"
            // wrongly read as 50 would turn false into true and be noticed.
            native_panel::ClickFill::draw = [] { return 0; };
            // A text that cannot be read gives -1, while a whole number comes back as it is, such
            // as -20. std::stoi is kept to the whole ones because it would read "12.5" as 12 and
            // throw on "abc".
            EXPECT_EQ(native_panel::ClickFill::adjust(), c.whole ? std::stoi(c.text) : -1);
            EXPECT_EQ(OrvexAds::FBClickFill, before);
        }
    // The hook outlives the test body, so it is cleared for the tests that run afterwards.
    native_panel::ClickFill::draw = nullptr;
}

// A plain TEST, because the parser needs no screen or engine. A lone sign has no digits and gives
// nullopt, not 0.
TEST(ClickFillAdjust, WholeNumbersMayCarryASign) {
    EXPECT_EQ(native_panel::whole_number("+50"), 50);
    EXPECT_EQ(native_panel::whole_number("100"), 100);
    EXPECT_EQ(native_panel::whole_number("-7"), -7);
    EXPECT_EQ(native_panel::whole_number("+"), std::nullopt);
}

TEST_F(NativePanelTest, ANotWholeAdjustmentIsLoggedAndOnlyTheSplashLeftPanelDraws) {
    OrvexAds::FBClickFillAdjust = "fifty";
    int draws = 0;
    // The comma counts the call first and then yields 0 as the draw.
    native_panel::ClickFill::draw = [&draws] { return ++draws, 0; };
    build_screen({K::StartSplash, P::SplashLeft, "Splash"});
    show_and_wait();
    // The draw is made even though the text is unusable, so the count is 1 while the switch stays
    // off.
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(
        logged("FBClickFillAdjust \"fifty\" is not a whole number; FBClickFill left as it is"));
    EXPECT_FALSE(OrvexAds::FBClickFill);
}

TEST_F(NativePanelTest, AnInGamePanelLeavesClickFillAlone) {
    OrvexAds::FBClickFillAdjust = "100";
    OrvexAds::FBSucessFill = true;
    // Counting the draws tells a panel that did not draw from one that drew and happened to leave
    // click fill off.
    int draws = 0;
    native_panel::ClickFill::draw = [&draws] { return ++draws, 0; };
    build_screen({K::Success, P::Success});
    show_and_wait();
    EXPECT_EQ(draws, 0);
    EXPECT_FALSE(OrvexAds::FBClickFill);
}

// ---------------------------------------------------------------- the house ad and hiding

TEST_F(NativePanelTest, AWaitEndingUnderTheHouseAdShowsNothingUntilTheHouseAdHandsOver) {
    OrvexAds::FBSucessFill = true;
    // Set before the showing, so the panel's wait runs out with the house ad already on screen.
    FullInster_ImageController::HomeadIsShowing = true;
    build_screen({K::Success, P::Success});
    show_and_wait();
    seconds(3);
    EXPECT_TRUE(fb.loads().empty());
    // The flag remembers that the panel's turn came while it was covered, and the hand-off below
    // uses it up.
    EXPECT_TRUE(NativeAdTest::nativeShowing);
    // The house ad closes and hands the ad on to the current panel.
    FullInster_ImageController::HomeadIsShowing = false;
    // The load is checked without running a frame, so the hand-off has to ask for the ad inside
    // this call and not begin another wait.
    NativePanelSeam::showfbNative();
    EXPECT_EQ(fb.loads(), std::vector<std::string>{"success_custom"});
    EXPECT_FALSE(NativeAdTest::nativeShowing) << "the hand-off is used up";
}

// Hides the panel halfway through its 2 s wait: 1 s shown and 2 s hidden make 3 s, past the point
// where a wait still running would have asked for an ad.
TEST_F(NativePanelTest, HidingDuringTheWaitAsksForNothing) {
    OrvexAds::FBSucessFill = true;
    build_screen({K::Success, P::Success});
    show_panel();
    seconds(1);
    show_panel(false);
    seconds(2);
    EXPECT_TRUE(fb.loads().empty());
    EXPECT_FALSE(NativeAdTest::IsPanelShowing);
}

TEST_F(NativePanelTest, HidingDropsTheAdAndShowingAgainStartsAfresh) {
    OrvexAds::FBSucessFill = true;
    build_screen({K::Success, P::Success});
    show_and_wait();
    for (int i = 0; i < 3; ++i) answer_native(false);
    ASSERT_TRUE(panel->fbFail);
    ASSERT_TRUE(gif_shown());
    show_panel(false);
    // The list still holds the record after the panel has let the ad go, so the flag can be read
    // here.
    EXPECT_TRUE(fb.natives.back()->disposed);
    EXPECT_TRUE(panel->reload);
    show_panel();
    // The failure has to be cleared by the showing itself, before any new answer, or the second
    // round would begin in the failed state.
    EXPECT_FALSE(panel->fbFail);
    EXPECT_FALSE(gif_shown());
    seconds(NativeAdTest::kReadyWait + 0.1);
    answer_native(true);
    // Three failed loads from the first showing plus one from the second, where the fill stops the
    // chain at its first load.
    EXPECT_EQ(fb.loads().size(), 4u);
    EXPECT_TRUE(success_declared());
    show_panel(false);
    EXPECT_FALSE(success_declared()) << "no native ad stands in for the banner any more";
}

TEST_F(NativePanelTest, TheStartUpsLeavingRunsTheHideStepsOfThePanelSetUpLast) {
    OrvexAds::FBSucessFill = true;
    build_screen({K::Success, P::Success});
    show_and_wait();
    answer_native(true);
    ASSERT_TRUE(NativePanelSeam::NativeLoaded());
    // The call below takes no panel argument, so the checks after it mean something only if this
    // pointer is the panel under test.
    ASSERT_EQ(NativeAdTest::native_ins, panel);
    // The holder stays active throughout, so the results below come from the hide steps and not
    // from deactivating the panel.
    NativePanelSeam::hide_native_ins();
    EXPECT_TRUE(fb.natives.back()->disposed);
    EXPECT_FALSE(NativeAdTest::IsPanelShowing);
    EXPECT_FALSE(success_declared());
}

TEST_F(NativePanelTest, TheAdChoicesBadgeOpensTheLinkOfTheAdOnScreenOnly) {
    OrvexAds::FBSucessFill = true;
    build_screen({K::Success, P::Success});
    show_and_wait();
    // The same press is tried before and after the fill, so it is the ad on screen that makes the
    // badge usable.
    EXPECT_NE(engine.press("Canvas/Panel/NativeAd/AdChoices"), "") << "hidden before the ad";
    answer_native(true);
    ASSERT_EQ(engine.press("Canvas/Panel/NativeAd/AdChoices"), "");
    frames(1);
    // The whole list is compared, so this also shows that the first press opened nothing. The link
    // is the one the fake native ad supplies.
    EXPECT_EQ(phone.device().opened_urls, std::vector<std::string>{"https://example.org/choices"});
}

}  // namespace
}  // namespace native_test
