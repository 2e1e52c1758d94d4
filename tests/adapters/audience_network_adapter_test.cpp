// The Audience Network adapters' cases that matter, over clients scripted by
// hand: the identifier chain of each selector, every fresh load starting at
// step one, the interstitial show, and the banner's load, place and destroy.
#include <gtest/gtest.h>

#include "ads/adapters/admob/ads_manager_main_menu.h"
#include "ads/adapters/audience_network/ads_fb_banner_controller.h"
#include "ads/adapters/audience_network/ads_fb_interstitial_controller.h"
#include "ads/adapters/audience_network/ads_fb_reward_video_controller.h"
#include "ads/mediation/ads_utils.h"
#include "tests/adapters/adapter_fixture.h"

namespace adapter_test {
namespace {

// The run is started in the constructor, so each case begins with an interstitial, a rewarded
// video and a banner already requested and pending. Counts therefore include those loads, and a
// case that wants a clean chain first fails the start's one or remembers the count. The
// controllers are reached through their static instances, which exist only once the start is done.
class AudienceNetworkAdapters : public ::testing::Test {
  protected:
    AudienceNetworkAdapters() : run(BackendKind::Scripted), scripted(*run.backend->scripted()) {
        run.start();
        inter = AdsFBInterstitialController::instance;
        video = AdsFB_RewardVideoController::instance;
        banner = AdsFB_BannerController::instance;
    }
    // from skips loads made earlier, normally a count taken by load_count() just before the step
    // under test. Beyond the end it simply gives an empty list.
    std::vector<std::string> ids(AdFormat f, size_t from = 0) const {
        std::vector<std::string> out;
        auto all = scripted.loads("fb", f);
        for (size_t i = from; i < all.size(); ++i) out.push_back(all[i].first);
        return out;
    }
    size_t load_count(AdFormat f) const { return scripted.loads("fb", f).size(); }
    // Undefined if the format has no ad yet. The start provides the first one for the three
    // formats used here.
    std::shared_ptr<ScriptedAd> last(AdFormat f) const { return scripted.of("fb", f).back(); }
    void answer(AdFormat f, bool fill) { scripted.answer("fb", f, fill); }
    // Reads the flag on the shared controller, not on the banner adapter, because that is where a
    // finished load is recorded.
    bool banner_loaded() { return run.controller().is_facebookbaner; }

    AdapterRun run;
    // Refers into run, which must stay declared first so that it exists when this is bound.
    ScriptedClients& scripted;
    AdsFBInterstitialController* inter = nullptr;
    AdsFB_RewardVideoController* video = nullptr;
    AdsFB_BannerController* banner = nullptr;
};

// ---------------------------------------------------------------- identifier chains

struct SelectorCase {
    const char* name;
    int selector;
    std::vector<std::string> ids;
};

class FbInterstitialChain : public AudienceNetworkAdapters,
                            public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(FbInterstitialChain, ThreeFailuresWalkTheSelectorsTripleAndStop) {
    // Runs the start's chain to its end. Left pending, it would still be answered by the later
    // call and confuse the log count.
    answer(AdFormat::Interstitial, false);  // the start's chain
    const size_t before = load_count(AdFormat::Interstitial);
    // Built from the last identifier of the triple, so finding it in the log proves that the chain
    // got as far as its third step.
    const std::string last_failure =
        "Interstitial ad failed to load with error:-" + GetParam().ids.back() + "-:No fill";
    // The start's chain can end on the same identifier and write the same line, as with
    // "fb-inter-all", so the test measures the increase and not the total.
    const int logged_before = run.logged(last_failure);
    // The selector has to be chosen before the load, which takes its triple from it.
    inter->set_fb_idSelector(GetParam().selector);
    inter->LoadInterstitial();
    answer(AdFormat::Interstitial, false);
    // Exactly three identifiers in order: a fourth load, or a return to the first after the last
    // failure, would lengthen the list and fail.
    EXPECT_EQ(ids(AdFormat::Interstitial, before), GetParam().ids);
    EXPECT_FALSE(inter->isLoaded);
    EXPECT_EQ(run.logged(last_failure), logged_before + 1);
}

// Selector 7 has no triple of its own and gives the standard one, so an unknown value still loads
// something.
INSTANTIATE_TEST_SUITE_P(
    Selectors, FbInterstitialChain,
    ::testing::Values(
        SelectorCase{"Standard", 0, {"fb-inter-custom", "fb-inter", "fb-inter-all"}},
        SelectorCase{"Exit", 1, {"fb-exit-custom", "fb-exit", "fb-exit-all"}},
        SelectorCase{"Panel", 2, {"fb-panel-custom", "fb-panel", "fb-panel-all"}},
        SelectorCase{"AnyOtherIsStandard", 7, {"fb-inter-custom", "fb-inter", "fb-inter-all"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RestartCase {
    const char* name;
    AdFormat format;
    // The table is built before a fixture exists, so the lambdas look the instance up when they
    // are called inside the test. A pointer captured here would be taken too early.
    std::function<void()> restart;
    std::string first_id;
};

class FbChainRestart : public AudienceNetworkAdapters,
                       public ::testing::WithParamInterface<RestartCase> {};

TEST_P(FbChainRestart, EveryFreshLoadStartsAtTheFirstIdentifier) {
    const AdFormat f = GetParam().format;
    // Two failures leave the chain at its last step, still loading.
    for (int i = 0; i < 2; ++i) {
        // Failed one ad at a time, because answer() would run the chain to its end. The custom
        // identifier fails and the second is requested, then that fails and the third stays
        // pending. The shared pointer keeps the failing ad alive while its own listener replaces
        // it.
        auto ad = last(f);
        // Calling the listener directly does not touch this mark, so it is cleared by hand to
        // leave the ad looking answered.
        ad->load_pending = false;
        ad->listener.failed("No fill");
    }
    // Confirms that the chain really stands past its second step. Otherwise a restart at the first
    // identifier would prove nothing.
    ASSERT_TRUE(f == AdFormat::Interstitial ? inter->check2 : video->check2);
    const size_t before = load_count(f);
    GetParam().restart();
    // Fatal on purpose: front() on the next line needs at least one new load.
    ASSERT_EQ(load_count(f), before + 1);
    EXPECT_EQ(ids(f, before).front(), GetParam().first_id);
}

// The ways into a load are the show with nothing ready, the direct load and the mediation entry,
// for both formats. An entry that forgot to reset the step flags would continue at the third
// identifier, such as "fb-inter-all", instead of the custom one.
INSTANTIATE_TEST_SUITE_P(
    Callers, FbChainRestart,
    ::testing::Values(
        RestartCase{"ShowInterstitial", AdFormat::Interstitial,
                    [] { AdsFBInterstitialController::instance->ShowInterstitial(); },
                    "fb-inter-custom"},
        RestartCase{"LoadInterstitial", AdFormat::Interstitial,
                    [] { AdsFBInterstitialController::instance->LoadInterstitial(); },
                    "fb-inter-custom"},
        RestartCase{"MediationInterstitial", AdFormat::Interstitial,
                    [] { AdNetworkRegistry::entry("fb").load_interstitial(0); }, "fb-inter-custom"},
        RestartCase{"ShowRewardedVideo", AdFormat::Rewarded,
                    [] { AdsFB_RewardVideoController::instance->ShowRewardedVideo(); },
                    "fb-video-custom"},
        RestartCase{"LoadRewardedVideo", AdFormat::Rewarded,
                    [] { AdsFB_RewardVideoController::instance->LoadRewardedVideo(); },
                    "fb-video-custom"},
        RestartCase{"MediationVideo", AdFormat::Rewarded,
                    [] { AdNetworkRegistry::entry("fb").load_rewarded(4); }, "fb-video-custom"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- interstitial show

TEST_F(AudienceNetworkAdapters, ShowingWithNothingLoadedStartsAFreshChainAndALoadedOneShows) {
    const size_t before = load_count(AdFormat::Interstitial);
    inter->ShowInterstitial();
    EXPECT_EQ(scripted.shows("fb", AdFormat::Interstitial), 0);
    // The start's interstitial was still pending, yet the show asks for another instead of waiting
    // for it.
    EXPECT_EQ(load_count(AdFormat::Interstitial), before + 1);

    answer(AdFormat::Interstitial, true);
    ASSERT_TRUE(inter->isLoaded);
    // Kept before the show, which replaces the current interstitial with a freshly requested one.
    auto shown = last(AdFormat::Interstitial);
    inter->ShowInterstitial();
    EXPECT_EQ(shown->shows.size(), 1u);
    EXPECT_TRUE(shown->destroyed);
    EXPECT_EQ(run.logged("DISPOSE"), 2);
    EXPECT_FALSE(inter->isLoaded);
    EXPECT_TRUE(last(AdFormat::Interstitial)->load_pending) << "the next was not asked for";
    EXPECT_EQ(last(AdFormat::Interstitial)->unit, "fb-inter-custom");
}

TEST_F(AudienceNetworkAdapters, ALoadedInterstitialDisposedForAFreshLoadIsNoLongerReady) {
    answer(AdFormat::Interstitial, true);
    ASSERT_TRUE(inter->isLoaded);
    inter->LoadInterstitial();
    // Checked with the new load still unanswered, so the flag has to drop when the old
    // interstitial is disposed of. Waiting for the next answer would let a show use an object that
    // is gone.
    EXPECT_FALSE(inter->isLoaded) << "ready with its interstitial gone";
}

// ---------------------------------------------------------------- banner

TEST_F(AudienceNetworkAdapters, ShowBeforeTheBannerHasLoadedDoesNothing) {
    // The start's banner is still loading. The request is dropped, not remembered, since neither
    // the shown flag nor the view changes.
    banner->showBanner();
    EXPECT_FALSE(banner->is_fb_bannershow);
    EXPECT_FALSE(last(AdFormat::Banner)->visible);
}

struct BannerPlaceCase {
    const char* name;
    std::string place;
    std::optional<float> y;  // none: marked shown, not shown
};

class FbBannerPlace : public AudienceNetworkAdapters,
                      public ::testing::WithParamInterface<BannerPlaceCase> {};

TEST_P(FbBannerPlace, TheLoadedBannerGoesToItsEdgeOrStaysOff) {
    answer(AdFormat::Banner, true);
    // Set after the load has been answered, which shows that the place is read when the banner is
    // shown.
    AdsUtils::BannerPos = GetParam().place;
    banner->showBanner();
    // Holds for an unknown place too, where the view stays off. The flag alone does not tell
    // whether a banner can be seen.
    EXPECT_TRUE(banner->is_fb_bannershow);
    // Two optionals are compared, so an empty y demands that the view was never given a position.
    // "Bottom" with a capital is such a case, as names are matched exactly.
    EXPECT_EQ(last(AdFormat::Banner)->shown_y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Places, FbBannerPlace,
                         ::testing::Values(BannerPlaceCase{"Top", "top", 0.0f},
                                           // 720 device pixels are 360 units on the scripted phone;
                                           // 50 of them are the banner.
                                           BannerPlaceCase{"Bottom", "bottom", 310.0f},
                                           BannerPlaceCase{"Other", "Bottom", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudienceNetworkAdapters,
       LoadBannerKeepsALoadedBannerAndDestroyWithNoneLoadedChangesNothing) {
    auto first = last(AdFormat::Banner);
    // Destroying acts on a loaded banner only. Here the view must survive, because its answer is
    // still expected and adView still refers to it.
    banner->DestroyBanner();  // still loading
    EXPECT_FALSE(first->destroyed);
    EXPECT_NE(banner->adView, nullptr);

    answer(AdFormat::Banner, true);
    banner->loadbanner();
    // The one load is the start's: loadbanner() leaves a banner that is already loaded in place.
    EXPECT_EQ(load_count(AdFormat::Banner), 1u);

    banner->showBanner();
    banner->DestroyBanner();
    // first holds its own reference, so the scripted view can still be inspected after the adapter
    // has set adView to null.
    EXPECT_TRUE(first->destroyed);
    EXPECT_FALSE(banner_loaded());
    EXPECT_FALSE(banner->is_fb_bannershow);
    EXPECT_EQ(banner->adView, nullptr);
    first->listener.loaded();  // an answer of the destroyed view
    EXPECT_FALSE(banner_loaded());
}

TEST_F(AudienceNetworkAdapters, HidingTheShownBannerDestroysItAndLoadsAFreshOne) {
    answer(AdFormat::Banner, true);
    // Shown through the mediation entry and hidden through the controller, so the case covers the
    // path the rest of the game takes, not the adapter's own methods.
    AdNetworkRegistry::entry("fb").show_banner(3);
    ASSERT_TRUE(banner->is_fb_bannershow);
    run.controller().hide_Banner();
    // front() is the banner from the start, while last() would by now return the fresh one that
    // hiding requested.
    EXPECT_TRUE(scripted.of("fb", AdFormat::Banner).front()->destroyed);
    EXPECT_EQ(load_count(AdFormat::Banner), 2u);
    // The first hide cleared the shown flag, so this one neither destroys the banner now loading
    // nor asks for a third.
    run.controller().hide_Banner();  // not shown now: nothing more
    EXPECT_EQ(load_count(AdFormat::Banner), 2u);
}

TEST_F(AudienceNetworkAdapters, AClickOnTheBannerHidesTheAdmobSmartBanner) {
    auto* admob = AdsManagerMainMenu::instance;
    admob->request_smart_banner();
    // Names the other network explicitly, because the fixture's answer() speaks for "fb" alone.
    scripted.answer("admob", AdFormat::Banner, true);
    // The smart banner was requested after the AdMob adapter's own banner from the start, so it is
    // the last in the list.
    auto smart = scripted.of("admob", AdFormat::Banner).back();
    admob->showsmartbanner();
    ASSERT_TRUE(smart->visible);
    answer(AdFormat::Banner, true);
    last(AdFormat::Banner)->listener.clicked();
    EXPECT_FALSE(smart->visible);
}

TEST_F(AudienceNetworkAdapters, AFailedBannerClearsTheControllersFlagAndIsNotRetried) {
    answer(AdFormat::Banner, false);
    EXPECT_FALSE(banner_loaded());
    // Still the start's single load. A failed banner has no further identifier to try, unlike the
    // interstitial and the video.
    EXPECT_EQ(load_count(AdFormat::Banner), 1u);
}

}  // namespace
}  // namespace adapter_test
