// Which ad a panel goes for, by its kind, the network leading its tag and the switches; and the
// identifier chain with the fallbacks after it.
#include <functional>
#include <string>
#include <vector>

#include "ads/sdk/orvex_ads.h"
#include "platform/engine/ui.h"
#include "tests/native/native_panel_fixture.h"

namespace native_test {
namespace {

using ZebAdSdk::OrvexAds;
using K = NativeAdtype;
using P = Adplacementtype;

// One row: the panel's setup, the switches to turn before it is built, and the outcome to expect,
// which is a native load, a big banner, the GIF or nothing. A row that leaves out the last two
// fields expects neither banner nor GIF.
struct KindCase {
    const char* name;
    PanelSetup setup;
    // May be empty, for a row that needs no switch changed; the test checks before calling it.
    std::function<void()> configure;
    std::string first_load;  ///< "" when no native ad is asked for
    bool big_banner = false;
    bool gif = false;
};

// A plain function, so a row can pass it as its whole configure step or call it inside a longer
// one.
void big_banner_on() {
    OrvexAds::AdmobBigBanner = true;
}

// Adds the row to the fixture, which is itself not parameterised and so also serves the plain
// TEST_F cases.
class KindByLeadingNetwork : public NativePanelTest,
                             public ::testing::WithParamInterface<KindCase> {};

// No load is answered here, so what is seen is the first choice alone: the identifier chain cannot
// move on, and a banner appears only if the panel picked it without a native failure.
TEST_P(KindByLeadingNetwork, AsksForTheAdItsKindAndLeaderChoose) {
    const KindCase& c = GetParam();
    // The switches are set before the panel is built and shown, since the choice under test
    // depends on them.
    if (c.configure) c.configure();
    build_screen(c.setup);
    show_and_wait();
    const std::vector<std::string> loads = fb.loads();
    // loads.front() is reached only when the check fails, and then the list has an element. The
    // other branch compares the whole list, so a second load fails the row just as a wrong
    // identifier does.
    if (c.first_load.empty())
        EXPECT_TRUE(loads.empty()) << loads.front();
    else
        EXPECT_EQ(loads, std::vector<std::string>{c.first_load});
    // Both fallbacks are checked in every row, so a row that expects a native ad also proves that
    // no fallback came along with it.
    EXPECT_EQ(admob.big_banners.size(), c.big_banner ? 1u : 0u);
    EXPECT_EQ(gif_shown(), c.gif);
}

// Rows led by "fb", the default of the setup, come first, then those led by "admob" and one led by
// another network. The success panel shows the pattern under fb: with FBSucessFill it loads
// success_custom, without it the big banner comes if AdmobBigBanner is on, and the GIF comes if
// that is off too.
INSTANTIATE_TEST_SUITE_P(
    Table, KindByLeadingNetwork,
    ::testing::Values(KindCase{"SimpleTakesTheAllIdentifier",
                               {K::Simple, P::LoadingRight, "Loading"},
                               {},
                               "native_all"},
                      KindCase{"SplashloadingUnderLoadingFillShowsTheGif",
                               {K::Splashloading, P::LoadingRight, "Splash"},
                               [] { OrvexAds::FBloadingFill = true; },
                               "",
                               false,
                               true},
                      KindCase{"SplashloadingWithoutLoadingFillFailsToTheGif",
                               {K::Splashloading, P::LoadingRight, "Splash"},
                               {},
                               "",
                               false,
                               true},
                      KindCase{"PanelUnderPanelFill",
                               {K::Panel, P::LoadingRight, "Panal"},
                               [] { OrvexAds::FBpanelFill = true; },
                               "exit_custom"},
                      KindCase{"PanelWithoutPanelFillShowsTheGif",
                               {K::Panel, P::LoadingRight, "Panal"},
                               {},
                               "",
                               false,
                               true},
                      KindCase{"StartSplashUnderSplashFill",
                               {K::StartSplash, P::SplashRight, "Splash"},
                               [] { OrvexAds::FBSplashFill = true; },
                               "native_custom"},
                      KindCase{"LevelloadingUnderLevelFill",
                               {K::Levelloading, P::LoadingRight, "Loading"},
                               [] { OrvexAds::FBLevelFill = true; },
                               "loading_custom"},
                      KindCase{"ExitUnderExitFill",
                               {K::Exit, P::Exit, "Panal"},
                               [] { OrvexAds::FBExitFill = true; },
                               "exit_custom"},
                      KindCase{"SuccessUnderSuccessFill",
                               {K::Success, P::Success, "Panal"},
                               [] { OrvexAds::FBSucessFill = true; },
                               "success_custom"},
                      KindCase{"FailUnderFailFill",
                               {K::Fail, P::TimeUp, "Panal"},
                               [] { OrvexAds::FBFailFill = true; },
                               "fail_custom"},
                      KindCase{"PauseUnderPauseFill",
                               {K::Pause, P::Pause, "Panal"},
                               [] { OrvexAds::FBPauseFill = true; },
                               "pause_custom"},
                      KindCase{"FullScreenTakesItsOneIdentifier",
                               {K::FullScreen, P::FullScreen, "Loading"},
                               {},
                               "fullscreen"},
                      KindCase{"SuccessNotAllowedGoesToTheBigBanner",
                               {K::Success, P::Success, "Panal"},
                               big_banner_on,
                               "",
                               true},
                      KindCase{"SuccessNotAllowedWithoutBigBannerShowsTheGif",
                               {K::Success, P::Success, "Panal"},
                               {},
                               "",
                               false,
                               true},
                      KindCase{"AdmobLeadsSuccessWithTheBigBanner",
                               {K::Success, P::Success, "Panal", "admob"},
                               [] {
                                   // Both networks are allowed here, so the banner in the result
                                   // is due to the leader and not to a closed native switch.
                                   big_banner_on();
                                   OrvexAds::FBSucessFill = true;
                               },
                               "",
                               true},
                      KindCase{"AdmobLeadsStartSplashWithTheBigBanner",
                               {K::StartSplash, P::SplashRight, "Splash", "admob"},
                               big_banner_on,
                               "",
                               true},
                      KindCase{"AdmobLeadsLoadingWithItsBannerOffSoTheNativeAdComes",
                               {K::Levelloading, P::LoadingRight, "Loading", "admob"},
                               [] {
                                   big_banner_on();
                                   // Loading screens have a banner switch of their own. With it
                                   // off the general switch above is not enough, and the panel
                                   // turns to the native ad that FBLevelFill allows.
                                   OrvexAds::AdmobBigBannerLoading = false;
                                   OrvexAds::FBLevelFill = true;
                               },
                               "loading_custom"},
                      KindCase{"AdmobLeadsSimpleWhichShowsNothing",
                               {K::Simple, P::LoadingRight, "Loading", "admob"},
                               big_banner_on,
                               ""},
                      KindCase{"AdmobLeadsExitWithTheBigBanner",
                               {K::Exit, P::Exit, "Panal", "admob"},
                               big_banner_on,
                               "",
                               true},
                      KindCase{"AdmobLeadsFailWithTheBigBanner",
                               {K::Fail, P::Fail, "Panal", "admob"},
                               big_banner_on,
                               "",
                               true},
                      KindCase{"AdmobLeadsPanelWhichShowsNothing",
                               {K::Panel, P::LoadingRight, "Panal", "admob"},
                               [] {
                                   big_banner_on();
                                   // The native switch is on as well, yet the row expects no load,
                                   // no banner and no GIF. Led by fb, the same kind with this
                                   // switch loads exit_custom.
                                   OrvexAds::FBpanelFill = true;
                               },
                               ""},
                      KindCase{"AdmobLeadsSplashloadingWhichShowsNothing",
                               {K::Splashloading, P::SplashRight, "Splash", "admob"},
                               [] {
                                   big_banner_on();
                                   // Led by fb, this kind with this switch shows the GIF; led by
                                   // admob it must not show even that.
                                   OrvexAds::FBloadingFill = true;
                               },
                               ""},
                      KindCase{"AdmobLeadsFullScreenWhichShowsNothing",
                               {K::FullScreen, P::FullScreen, "Loading", "admob"},
                               big_banner_on,
                               ""},
                      KindCase{"AdmobLeadsWithoutBigBannersSoTheNativeAdComes",
                               {K::Pause, P::Pause, "Panal", "admob"},
                               [] { OrvexAds::FBPauseFill = true; },
                               "pause_custom"},
                      KindCase{"AnotherLeaderShowsNothing",
                               {K::Success, P::Success, "Panal", "unityad"},
                               [] { OrvexAds::FBSucessFill = true; },
                               ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the identifier chain

struct ChainCase {
    const char* name;
    int failures;  ///< loads that fail before one fills (3: none fills)
    // Decides what follows the third failure: the banner when true, the GIF when false.
    bool big_banner;
};

class IdentifierChain : public NativePanelTest, public ::testing::WithParamInterface<ChainCase> {};

// Fails the first loads of a success panel, then either fills the next one or runs out of
// identifiers. Between answers time moves only by the frame each answer runs, so a chain that
// paused before its next identifier would fail here.
TEST_P(IdentifierChain, EachFailureMovesOnAtOnceAndTheThirdEndsInTheFallback) {
    const ChainCase& c = GetParam();
    OrvexAds::FBSucessFill = true;
    OrvexAds::AdmobBigBanner = c.big_banner;
    build_screen({K::Success, P::Success});
    show_and_wait();
    // Each call answers the newest ad. If a failure did not bring a new load within that frame,
    // the next call would meet an ad already answered and change nothing, and the list below would
    // come out short.
    for (int i = 0; i < c.failures; ++i) answer_native(false);
    const std::vector<std::string> all = {"success_custom", "success", "success_all"};
    // One failure gives min(2, 3) = 2 entries, success_custom and success. Three failures give
    // min(4, 3) = 3, because there is no fourth identifier to ask for.
    EXPECT_EQ(fb.loads(),
              std::vector<std::string>(all.begin(), all.begin() + std::min(c.failures + 1, 3)));
    // After 0 to 2 failures a load is still open, so it can be filled and the fallbacks do not
    // come into play.
    if (c.failures < 3) {
        answer_native(true);
        EXPECT_TRUE(success_declared());
        EXPECT_TRUE(panel->ad_content_shown());
        // This text comes from the fake ad, which shows that the panel took its content from the
        // ad.
        EXPECT_EQ(panel->advertiserName->text, "Riverside Games");
        EXPECT_FALSE(gif_shown());
        return;
    }
    EXPECT_TRUE(panel->fbFail);
    EXPECT_FALSE(panel->ad_content_shown());
    EXPECT_EQ(admob.big_banners.size(), c.big_banner ? 1u : 0u);
    // The two fallbacks exclude each other: the GIF stays away while the banner is still
    // unanswered.
    EXPECT_EQ(gif_shown(), !c.big_banner);
}

INSTANTIATE_TEST_SUITE_P(Table, IdentifierChain,
                         ::testing::Values(ChainCase{"FirstFills", 0, false},
                                           ChainCase{"SecondFills", 1, false},
                                           ChainCase{"ThirdFills", 2, true},
                                           ChainCase{"NoneFillsSoTheGif", 3, false},
                                           ChainCase{"NoneFillsSoTheBigBanner", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a single identifier the first failure is already final, so the GIF comes at the point where
// a success panel would ask for its second identifier.
TEST_F(NativePanelTest, ASimplePanelHasOneIdentifierAndShowsTheGifAfterOneFailure) {
    build_screen({K::Simple, P::LoadingRight, "Loading"});
    show_and_wait();
    answer_native(false);
    EXPECT_EQ(fb.loads(), std::vector<std::string>{"native_all"});
    EXPECT_TRUE(gif_shown());
}

// ---------------------------------------------------------------- the cycle with the big banner

TEST_F(NativePanelTest, AFailedBigBannerGivesTheNativeAdItsTurnAndBothFailingEndInTheGif) {
    OrvexAds::AdmobBigBanner = true;
    OrvexAds::FBSucessFill = true;
    // With admob leading, the banner goes first even though the native ad is allowed.
    build_screen({K::Success, P::Success, "Panal", "admob"});
    show_and_wait();
    ASSERT_EQ(admob.big_banners.size(), 1u);
    EXPECT_TRUE(fb.loads().empty()) << "the native ad waits for the banner";
    answer_big_banner(false);
    EXPECT_TRUE(panel->admobFail);
    // The native ad is given another full wait here, unlike the next identifier in a chain, which
    // must be asked for within a frame.
    seconds(NativeAdTest::kReadyWait + 0.1);
    ASSERT_EQ(fb.loads().size(), 1u);
    // Three failures use up success_custom, success and success_all. The banner has already failed
    // by then, so the GIF is all that is left.
    for (int i = 0; i < 3; ++i) answer_native(false);
    EXPECT_EQ(fb.loads().size(), 3u);
    EXPECT_EQ(admob.big_banners.size(), 1u) << "the failed banner is not asked again";
    EXPECT_TRUE(gif_shown());
}

// The mirror image of the test above: the native ad leads, so the banner is the second and last
// resort.
TEST_F(NativePanelTest, AFailedNativeAdGivesTheBigBannerItsTurnAndItsFailureShowsTheGifAtOnce) {
    OrvexAds::AdmobBigBanner = true;
    OrvexAds::FBSucessFill = true;
    build_screen({K::Success, P::Success});
    show_and_wait();
    for (int i = 0; i < 3; ++i) answer_native(false);
    ASSERT_EQ(admob.big_banners.size(), 1u);
    // The banner has been asked for but not answered, so it is too early for the GIF.
    EXPECT_FALSE(gif_shown());
    answer_big_banner(false);
    EXPECT_TRUE(gif_shown());
    // A panel that went back to its native ad after the banner failed would do so within this time
    // and push the count past 3.
    seconds(NativeAdTest::kReadyWait + 0.1);
    EXPECT_EQ(fb.loads().size(), 3u) << "no second round of native loads";
}

// A filled banner ends the search, so a native load must not follow later although FBSucessFill
// allows one.
TEST_F(NativePanelTest, ABigBannerThatFillsLeavesTheNativeAdOut) {
    OrvexAds::AdmobBigBanner = true;
    OrvexAds::FBSucessFill = true;
    build_screen({K::Success, P::Success, "Panal", "admob"});
    show_and_wait();
    answer_big_banner(true);
    // Longer than the 2 s wait, so a native turn started after the fill would show up.
    seconds(3);
    EXPECT_TRUE(fb.loads().empty());
    EXPECT_FALSE(gif_shown());
}

}  // namespace
}  // namespace native_test
