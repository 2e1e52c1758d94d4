// The Unity Ads adapters over the simulated client: shows that wait for their
// placement and then happen unasked, the game-time wait standing still at
// time scale 0 while the rewarded wait counts frames, one reward for a
// finished video and none for a skipped one, and the banner's flag on the
// mediation controller.
#include <gtest/gtest.h>

#include "ads/adapters/unity_ads/ads_unity_ads_controller.h"
#include "ads/adapters/unity_ads/unity_banner.h"
#include "host/ads/simulated_clients.h"
#include "tests/adapters/five_networks_run.h"

namespace five_networks {
namespace {

using host::ads::FillSteer;
using host::ads::SimulatedUnityAds;

// Gives each test its own run, not yet started, so that a test can steer fills before the first
// loads go out. unity() and banner() dereference their instances unchecked and are for use after
// run.start().
class UnityAdsAdapter : public ::testing::Test {
  protected:
    AdsUnityAdsController& unity() { return *AdsUnityAdsController::instance; }
    UnityBanner& banner() { return *UnityBanner::BannerAds_ins; }
    size_t shows(AdFormat f) { return run.ad_events(Network::UnityAds, f, "show").size(); }

    FiveNetworksRun run;
};

// The log is checked straight after start(), before the test lets any time pass. The repeat then
// goes to the client directly, and the load count taken beforehand shows that it starts nothing.
TEST_F(UnityAdsAdapter, InitialisesOnceBeforeTheFirstFrameAndARepeatIsLoggedAndIgnored) {
    run.start();
    EXPECT_EQ(run.logged("******************initialize*********************"), 1);
    ASSERT_NE(AdsUnityAdsController::instance, nullptr);
    // Both sides are compared as AdNetworkEntry pointers, since a base part of an object may lie
    // at another address than the object itself.
    EXPECT_EQ(&AdNetworkRegistry::entry("unityad"), static_cast<AdNetworkEntry*>(&unity()));
    const size_t loads = run.ad_events(Network::UnityAds, AdFormat::Interstitial, "load").size();
    EXPECT_EQ(loads, 1u);

    run.services.ads.unity_ads->initialize("unity-game", false);
    run.seconds(1);
    EXPECT_EQ(run.logged("UnityAds already initialized with unity-game"), 1);
    EXPECT_EQ(run.ad_events(Network::UnityAds, AdFormat::Interstitial, "load").size(), loads)
        << "a second initialisation started loading again";
}

TEST_F(UnityAdsAdapter, AnInterstitialAskedBeforeVideoIsReadyShowsOnceItIsWithoutAnotherAsk) {
    // Must precede start(), which begins the first load; otherwise the placement would be ready
    // and there would be nothing to wait for.
    run.sim().steer(Network::UnityAds, AdFormat::Interstitial, FillSteer::NoFill);
    run.start();
    run.seconds(1);
    ASSERT_FALSE(unity().is_unityadready());
    unity().show_interestAd(0);
    run.seconds(5);
    EXPECT_EQ(shows(AdFormat::Interstitial), 0u);

    // The client retries its failed load by itself; the waiting routine sees it.
    run.sim().steer(Network::UnityAds, AdFormat::Interstitial, FillSteer::Fill);
    // Long enough for one retry by the client, which now fills. The single show_interestAd(0) made
    // earlier is what leads to the show, with placement 0 kept through the wait.
    run.seconds(SimulatedUnityAds::kRetrySeconds);
    ASSERT_EQ(shows(AdFormat::Interstitial), 1u);
    EXPECT_EQ(run.ad_events(Network::UnityAds, AdFormat::Interstitial, "show")[0]["placement"], 0);
    EXPECT_EQ(run.logged("show unity interestitial"), 1);
    run.seconds(3);
    EXPECT_EQ(run.logged("The unity ad was successfully shown."), 1);
    // After three more seconds the count is still 1, so the waiting routine ended with its show.
    EXPECT_EQ(shows(AdFormat::Interstitial), 1u) << "the routine showed more than once";
}

// Starts both waits with nothing loaded, stops game time, then lets both placements fill. The
// rewarded show at scale 0 also proves that the client's retries go on, so the missing
// interstitial is due to its own wait.
TEST_F(UnityAdsAdapter, AtTimeScaleZeroTheInterstitialWaitStandsStillAndTheVideoWaitGoesOn) {
    run.sim().steer(Network::UnityAds, AdFormat::Interstitial, FillSteer::NoFill);
    run.sim().steer(Network::UnityAds, AdFormat::Rewarded, FillSteer::NoFill);
    run.start();
    run.seconds(1);
    unity().show_interestAd(0);
    unity().ShowRewardedAd(4);
    // One frame at normal speed lets both waits get under way before time is stopped.
    run.frame();
    run.engine->set_time_scale(0);
    run.sim().steer(Network::UnityAds, AdFormat::Interstitial, FillSteer::Fill);
    run.sim().steer(Network::UnityAds, AdFormat::Rewarded, FillSteer::Fill);
    // The extra second leaves the frame-counting wait time to notice the filled retry.
    run.seconds(SimulatedUnityAds::kRetrySeconds + 1);
    EXPECT_EQ(shows(AdFormat::Rewarded), 1u) << "the video wait counts frames";
    run.seconds(3);
    EXPECT_EQ(shows(AdFormat::Interstitial), 0u) << "the interstitial wait is game time";
    run.engine->set_time_scale(1);
    run.seconds(1);
    // The wait was only held up, not lost: it ends within a second of game time and shows without
    // another request.
    EXPECT_EQ(shows(AdFormat::Interstitial), 1u);
}

// One way for a video to end, with the rewards and the log line expected of it. `name` becomes the
// suffix of the test's name, so it must be unique and made of letters and digits.
struct VideoCase {
    const char* name;
    host::ads::VideoSteer how;
    int rewards;
    const char* line;
};

class UnityAdsVideo : public UnityAdsAdapter, public ::testing::WithParamInterface<VideoCase> {};

// Has the client repeat its callbacks, so a finished video would pay 2 if the adapter acted on
// both calls. The result must be handled once in either case, paying 1 when finished and 0 when
// skipped.
TEST_P(UnityAdsVideo, PaysOnlyAFinishedVideoAndOnlyOnce) {
    const VideoCase& c = GetParam();
    run.sim().steer_video(Network::UnityAds, c.how);
    // A finish handler called twice must not pay twice.
    run.sim().misbehaviour(Network::UnityAds).every_callback_twice = true;
    run.start();
    run.seconds(1);
    // Stops the test here if no video is ready, as the later counts would then say nothing about
    // rewards.
    ASSERT_TRUE(AdNetworkRegistry::entry("unityad").rewarded_ready());
    AdNetworkRegistry::entry("unityad").show_rewarded(4);
    run.seconds(5);
    EXPECT_EQ(shows(AdFormat::Rewarded), 1u);
    EXPECT_EQ(run.logged("HandleRewardResult"), 1);
    EXPECT_EQ(run.logged(c.line), 1);
    EXPECT_EQ(run.rewards(), c.rewards);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, UnityAdsVideo,
    ::testing::Values(VideoCase{"Finished", host::ads::VideoSteer::Complete, 1,
                                "The unity reward ad was successfully shown."},
                      VideoCase{"Skipped", host::ads::VideoSteer::Skip, 0,
                                "The unity reward ad was skipped before reaching the end."}),
    [](const auto& info) { return std::string(info.param.name); });

// Separates two flags: unitybannershow follows the adapter's show and hide calls, while the
// controller's is_unitybanner turns true only once a banner is really on screen, and stays true
// after a hide.
TEST_F(UnityAdsAdapter, TheBannerFlagIsSetWhenShownAndOutlivesAHide) {
    run.start();
    banner().ShowUnityBanner();
    run.seconds(2);
    EXPECT_TRUE(banner().unitybannershow);
    EXPECT_FALSE(run.controller().is_unitybanner) << "nothing was loaded to show";
    EXPECT_EQ(run.ad_events(Network::UnityAds, AdFormat::Banner, "show").size(), 0u);

    // No second ShowUnityBanner() is needed: the load alone leads to one show.
    banner().LoadBanner(3);
    run.seconds(2);
    EXPECT_EQ(run.logged("unityBannerLoad"), 1);
    EXPECT_EQ(run.logged("unityBannerShow"), 1);
    EXPECT_TRUE(run.controller().is_unitybanner);
    EXPECT_TRUE(AdNetworkRegistry::entry("unityad").banner_shown());

    banner().HideBanner();
    run.seconds(1);
    EXPECT_FALSE(banner().unitybannershow);
    EXPECT_EQ(run.logged("unityBannerhide"), 1);
    EXPECT_TRUE(run.controller().is_unitybanner) << "a hide leaves the controller's flag";
}

TEST_F(UnityAdsAdapter, ABannerLoadErrorClearsTheControllersFlag) {
    run.sim().steer(Network::UnityAds, AdFormat::Banner, FillSteer::NoFill);
    run.start();
    // Set by hand so that the final check proves the error cleared it; a flag that had been false
    // all along would pass as well.
    run.controller().is_unitybanner = true;
    banner().LoadBanner(3);
    run.seconds(1);
    EXPECT_EQ(run.logged("unityBannerLoad error"), 1);
    EXPECT_FALSE(run.controller().is_unitybanner);
}

}  // namespace
}  // namespace five_networks
