// The AdMob adapter's cases that matter, over clients scripted by hand: the
// interstitial chain and its show, the rewarded video's one reward, the
// standard banner that shows only when asked, two banner requests racing,
// banner places, and the big banner's failure handed to the native panel.
#include <gtest/gtest.h>

#include "ads/adapters/admob/ads_manager_main_menu.h"
#include "ads/mediation/ads_utils.h"
#include "ads/mediation/native_panel_seam.h"
#include "ads/sdk/ads_start.h"
#include "tests/adapters/adapter_fixture.h"
#include "tests/support/recording_ad_layer.h"

namespace adapter_test {
namespace {

using platform::ads::AdmobAdPosition;

// Starting is left to each test rather than done in the constructor, so that a test can change
// global switches after the run is constructed but before the adapter makes its first requests.
class AdmobAdapter : public ::testing::Test {
  protected:
    // The scripted clients exist because the Scripted kind was asked for. The reference points
    // into the run's backend, so run has to stay declared before scripted.
    AdmobAdapter() : run(BackendKind::Scripted), scripted(*run.backend->scripted()) {}
    void start() {
        run.start();
        admob = AdsManagerMainMenu::instance;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(admob, nullptr);
    }
    std::vector<std::string> ids(AdFormat f) const {
        std::vector<std::string> out;
        for (const auto& [id, r] : scripted.loads("admob", f)) out.push_back(id);
        return out;
    }
    // Needs at least one ad of the format to exist. A new request can make a new object, so a test
    // that wants to follow an older one must take it before that request.
    std::shared_ptr<ScriptedAd> last(AdFormat f) const { return scripted.of("admob", f).back(); }
    // One call also carries a chain along: the chain tests answer once with a failure and expect
    // up to three loads.
    void answer(AdFormat f, bool fill) { scripted.answer("admob", f, fill); }

    AdapterRun run;
    ScriptedClients& scripted;
    AdsManagerMainMenu* admob = nullptr;
};

// ---------------------------------------------------------------- interstitial

struct ChainCase {
    const char* name;
    // Where the chain begins: check1 cleared starts at the custom identifier, check1 set with
    // check2 cleared at the high one, and both set at the plain one.
    bool check1, check2;
    std::vector<std::string> ids;  // loads until the chain stops, all failing
};

// AdmobAdapter already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AdmobInterstitialChain : public AdmobAdapter,
                               public ::testing::WithParamInterface<ChainCase> {};

TEST_P(AdmobInterstitialChain, AFailureMovesAlongTheFlagsAndStopsAfterThePlainIdentifier) {
    start();
    answer(AdFormat::Interstitial, false);  // the start's own request
    const size_t before = ids(AdFormat::Interstitial).size();
    // Set only after the start's own request has been answered, so that its failure cannot move
    // the flags of the case being tried.
    admob->check1 = GetParam().check1;
    admob->check2 = GetParam().check2;
    admob->Request_AdmobInterestitial();
    answer(AdFormat::Interstitial, false);
    auto all = ids(AdFormat::Interstitial);
    // Compares only the loads made after the start. If the start made one load, BothCleared leaves
    // four in the list and the last three are compared.
    EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), GetParam().ids);
    EXPECT_FALSE(admob->check_interestitialAdmob);
}

// With both flags cleared, the custom identifier fails, then the high one, then the plain one, and
// nothing follows. The other two cases enter the same sequence further along.
INSTANTIATE_TEST_SUITE_P(
    Flags, AdmobInterstitialChain,
    ::testing::Values(ChainCase{"BothSet", true, true, {"admob-inter"}},
                      ChainCase{"BothCleared",
                                false,
                                false,
                                {"admob-inter-custom", "admob-inter-high", "admob-inter"}},
                      ChainCase{"SecondCleared", true, false, {"admob-inter-high", "admob-inter"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdmobAdapter, ShowingWithNothingLoadedOnlyLogsAndShowingALoadedOneRequestsTheNext) {
    start();
    // Counts requests rather than answers, so filling the start's pending load below leaves this
    // number valid for the later comparison.
    const size_t loads = ids(AdFormat::Interstitial).size();
    admob->show_interestitial();
    EXPECT_EQ(run.logged("show Admob interestitial"), 1);
    EXPECT_EQ(scripted.shows("admob", AdFormat::Interstitial), 0);
    EXPECT_EQ(ids(AdFormat::Interstitial).size(), loads) << "a load started by a failed show";

    answer(AdFormat::Interstitial, true);
    ASSERT_TRUE(admob->check_interestitialAdmob);
    // Taken before the show: showing requests the next interstitial at once, and last() would then
    // return that new object.
    auto shown = last(AdFormat::Interstitial);
    admob->show_interestitial();
    EXPECT_EQ(shown->shows.size(), 1u);
    EXPECT_TRUE(shown->destroyed) << "the shown object is kept";
    EXPECT_FALSE(admob->check_interestitialAdmob);
    // Exactly one load more than before, although the show was called twice: the call with nothing
    // loaded did not request anything.
    EXPECT_EQ(ids(AdFormat::Interstitial).size(), loads + 1);
    EXPECT_TRUE(last(AdFormat::Interstitial)->load_pending);

    // A late answer of the shown object changes nothing.
    shown->listener.loaded();
    EXPECT_FALSE(admob->check_interestitialAdmob);
}

// ---------------------------------------------------------------- rewarded video

TEST_F(AdmobAdapter, AVideoWatchedToTheEndPaysOnceHoweverOftenItWasRequested) {
    int paid = 0;
    AdsMainManagerController::videocomplete.subscribe(
        this, [&](const void*, const AdEventArgs&) { ++paid; });
    start();
    for (int i = 0; i < 3; ++i) admob->request_rewardvideo();
    answer(AdFormat::Rewarded, true);
    ASSERT_TRUE(admob->check_VideoAdmob);
    admob->request_rewardvideo();  // loaded: no new load
    // One load from the start and three from the loop make four; the request made after the fill
    // adds none.
    EXPECT_EQ(ids(AdFormat::Rewarded).size(), 4u);

    admob->showrewardvideo();
    EXPECT_FALSE(admob->check_VideoAdmob);
    // Taken after the show, so the test relies on showing a video not creating the next one,
    // unlike the interstitial.
    auto video = last(AdFormat::Rewarded);
    video->listener.rewarded();
    video->listener.rewarded();  // the library repeats itself
    // The first callback uses up the reward of this show, so the second adds nothing to the count
    // or to the log.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(run.logged("Manager Controller Give Reward."), 1);

    video->listener.rewarded();  // with no show since
    EXPECT_EQ(paid, 1);
}

// ---------------------------------------------------------------- banners

TEST_F(AdmobAdapter, TheStandardBannerIsHiddenOnLoadUntilAskedAndThenShownWithoutANewLoad) {
    start();
    // This is the view the start asked for; the test makes no further one, so the same object is
    // followed throughout.
    auto banner = last(AdFormat::Banner);
    answer(AdFormat::Banner, true);
    // These two flags say that a banner is loaded, not that it can be seen: both are set here
    // while the view is hidden. is_admobban_show follows what is on screen.
    EXPECT_TRUE(admob->checknormalbanner);
    EXPECT_TRUE(run.controller().is_admobbaner);
    EXPECT_FALSE(banner->visible) << "a banner nobody asked for stays on screen";

    admob->show_normal_banner();
    EXPECT_TRUE(banner->visible);
    EXPECT_TRUE(admob->is_admobban_show);
    admob->request_normal_banner();  // loaded: shown again, not loaded again
    EXPECT_EQ(ids(AdFormat::Banner).size(), 1u);

    admob->hide_normal_banner();
    EXPECT_FALSE(banner->visible);
    EXPECT_FALSE(admob->is_admobban_show);
}

TEST_F(AdmobAdapter, TwoBannerRequestsBeforeTheFirstAnswerLoadOnlyTheSecondView) {
    start();
    // The shared pointer keeps the scripted object after the adapter has destroyed its view, so
    // its listener can still be called below.
    auto first = last(AdFormat::Banner);
    admob->request_normal_banner();
    auto second = last(AdFormat::Banner);
    ASSERT_NE(first, second);
    EXPECT_TRUE(first->destroyed);
    first->listener.loaded();  // an answer to the view already gone
    // Had the late answer been accepted, the flag would report a loaded banner while the second
    // view was still waiting.
    EXPECT_FALSE(admob->checknormalbanner);
    answer(AdFormat::Banner, true);
    EXPECT_TRUE(admob->checknormalbanner);
}

TEST_F(AdmobAdapter, AFailedStandardBannerClearsBothFlagsAndTheNextRequestLoadsAnew) {
    start();
    answer(AdFormat::Banner, false);
    EXPECT_FALSE(admob->checknormalbanner);
    EXPECT_FALSE(run.controller().is_admobbaner);
    admob->request_normal_banner();
    // The start's load plus the new one. The failure itself starts no retry, and with the loaded
    // flag cleared the request loads instead of showing the old view again.
    EXPECT_EQ(ids(AdFormat::Banner).size(), 2u);
}

struct PlaceCase {
    const char* name;
    // Place names are matched exactly, case included: "left" gives a position, while "Left" gives
    // no view at all.
    std::string banner_pos, big_pos;
    std::optional<AdmobAdPosition> standard, big;  // none: no view is made
};

class AdmobBannerPlace : public AdmobAdapter, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(AdmobBannerPlace, EachBannerGoesWhereAdsUtilsSaysOrIsNotMade) {
    start();
    // The start has already made a banner at the earlier place, so the comparison skips the views
    // counted here.
    const size_t before = scripted.of("admob", AdFormat::Banner).size();
    // The places are read when a banner is asked for.
    AdsUtils::BannerPos = GetParam().banner_pos;
    AdsUtils::BigBannerPos = GetParam().big_pos;
    admob->request_normal_banner();
    admob->request_smart_banner();
    admob->request_Big_banner();
    std::vector<std::optional<AdmobAdPosition>> seen;
    auto banners = scripted.of("admob", AdFormat::Banner);
    for (size_t i = before; i < banners.size(); ++i) seen.push_back(banners[i]->position);
    std::vector<std::optional<AdmobAdPosition>> want;
    // The standard and smart banners share BannerPos, hence two equal entries, and the big banner
    // comes last because it is requested last. BottomLeft expects Bottom, Bottom, TopLeft;
    // UnknownPlaces expects an empty list.
    if (GetParam().standard) want = {GetParam().standard, GetParam().standard};
    if (GetParam().big) want.push_back(GetParam().big);
    EXPECT_EQ(seen, want);
}

INSTANTIATE_TEST_SUITE_P(
    Places, AdmobBannerPlace,
    ::testing::Values(PlaceCase{"BottomLeft", "bottom", "left", AdmobAdPosition::Bottom,
                                AdmobAdPosition::TopLeft},
                      PlaceCase{"TopRight", "top", "right", AdmobAdPosition::Top,
                                AdmobAdPosition::TopRight},
                      PlaceCase{"UnknownPlaces", "middle", "Left", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdmobAdapter, TheSdkTestScreenHidesTheSmartBannerOnScreen) {
    start();
    admob->request_smart_banner();
    answer(AdFormat::Banner, true);
    auto smart = last(AdFormat::Banner);
    // Unlike the standard banner, the smart one is on screen as soon as it loads, with no separate
    // call to show it.
    ASSERT_TRUE(smart->visible);
    run.engine->create_object("SdkTestScreen").add_component<ZebAdSdk::AdsStart>();
    // Gives the new component a frame to act in before the banner is checked.
    run.frame();
    EXPECT_FALSE(smart->visible);
}

// The current native panel as the adapter sees it: only whether its own ad has failed.
struct StandInNativePanel : NativePanel {
    bool failed = false;
    // The remaining methods do nothing, because the test counts the calls through RecordingAdLayer
    // and not through this panel.
    void set_admobFail() override {}
    bool fb_failed() const override { return failed; }
    void showGif() override {}
    void showfbNative() override {}
    void ReadyToNative(engine::Component&) override {}
    void run_hide_steps() override {}
};

TEST_F(AdmobAdapter, ABigBannerFailureGoesToTheNativePanelsGifOnlyWhenItsAudienceAdFailedToo) {
    StandInNativePanel panel;
    for (bool fb_failed : {false, true}) {
        SCOPED_TRACE(fb_failed ? "native ad failed" : "native ad not failed");
        // Both passes share one recording, so it is emptied to make the counts below belong to a
        // single failure.
        test_support::RecordingAdLayer::clear();
        panel.failed = fb_failed;
        NativePanelSeam::native_ins = &panel;
        // The adapter is started in the first pass only; the second reuses it and requests another
        // big banner.
        if (!admob) start();
        admob->request_Big_banner();
        answer(AdFormat::Banner, false);
        EXPECT_FALSE(admob->checkbigbanner);
        EXPECT_EQ(test_support::RecordingAdLayer::count("NativeAdTest.admobFail"), 1);
        // The bool counts as 1 or 0: with the audience ad failed, showGif is expected once and
        // ReadyToNative not at all, and the other way round otherwise.
        EXPECT_EQ(test_support::RecordingAdLayer::count("NativeAdTest.showGif"), fb_failed);
        EXPECT_EQ(test_support::RecordingAdLayer::count("NativeAdTest.ReadyToNative"), !fb_failed);
    }
    // The panel is a local object, so the shared pointer to it must be cleared before the test
    // returns.
    NativePanelSeam::native_ins = nullptr;
}

TEST_F(AdmobAdapter, ALoadedBigBannerTakesTheOtherBannersOff) {
    start();
    answer(AdFormat::Banner, true);
    // Puts the standard banner on screen first, so that the big one has something to take off.
    admob->show_normal_banner();
    ASSERT_TRUE(admob->is_admobban_show);
    admob->request_Big_banner();
    answer(AdFormat::Banner, true);
    EXPECT_TRUE(admob->checkbigbanner);
    EXPECT_TRUE(AdsManagerMainMenu::IsBigBannerShowing);
    EXPECT_FALSE(admob->is_admobban_show);
    // The big banner was requested last, so last() is its view.
    EXPECT_TRUE(last(AdFormat::Banner)->visible);
}

// The full-screen house ad asks through the screens' side whether to take the
// big banner off while it shows and to bring it back when it closes.
TEST_F(AdmobAdapter, TheScreensReadTheBigBannerWishTheAdapterKeeps) {
    start();
    AdmobScreenBanners& screens = AdNetworkRegistry::admob_screen();
    EXPECT_FALSE(screens.IsBigBannerShowing());
    // Nothing has been loaded yet: asking for the big banner records the wish even without a view
    // to show.
    admob->show_Big_banner();
    EXPECT_TRUE(screens.IsBigBannerShowing());
    screens.clear_IsBigBannerShowing();
    EXPECT_FALSE(screens.IsBigBannerShowing());
    admob->request_Big_banner();
    answer(AdFormat::Banner, true);
    EXPECT_TRUE(screens.IsBigBannerShowing()) << "a loaded big banner is meant to be on screen";
}

TEST_F(AdmobAdapter, WithAdmobFillOffOnlyTheBigBannerWishIsKept) {
    // Switched off after the run's constructor turned it on and before the start, so the start's
    // own requests are covered as well. The next run's constructor turns it on again.
    ZebAdSdk::OrvexAds::AdmobFill = false;
    start();
    admob->request_interestitial();
    admob->request_rewardvideo();
    admob->request_normal_banner();
    admob->request_smart_banner();
    admob->request_Big_banner();
    admob->show_Big_banner();
    // The list of ads is empty for each format, so neither the start nor the explicit requests
    // reached the client, while the wish checked below is still set.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner})
        EXPECT_TRUE(scripted.of("admob", f).empty()) << platform::ads::format_token(f);
    EXPECT_TRUE(AdsManagerMainMenu::IsBigBannerShowing);
}

}  // namespace
}  // namespace adapter_test
