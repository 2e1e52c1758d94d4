// The Chartboost adapter over the simulated client: caching only when nothing
// is cached, the shows at the default location, and the reward of a completed
// video paid once whatever amount the client reports.
#include <gtest/gtest.h>

#include "ads/adapters/chartboost/ads_chartboost_controller.h"
#include "tests/adapters/five_networks_run.h"

namespace five_networks {
namespace {

using host::ads::FillSteer;

// The run is left unstarted so that a case can steer the simulated client first. Loads, shows and
// rewards then take simulated time, and their results can be checked only after run.seconds() has
// moved the clock.
class ChartboostAdapter : public ::testing::Test {
  protected:
    // Fetched at each call because the instance is not there until the run has started.
    AdsChartboostController& chartboost() { return *AdsChartboostController::instance; }
    size_t events(AdFormat f, const char* op) {
        return run.ad_events(Network::Chartboost, f, op).size();
    }

    FiveNetworksRun run;
};

TEST_F(ChartboostAdapter, CachingIsAskedOnlyWhenNothingIsCached) {
    // Must precede the start, whose first frame already caches an interstitial.
    run.sim().steer(Network::Chartboost, AdFormat::Interstitial, FillSteer::NoFill);
    run.start();
    EXPECT_EQ(events(AdFormat::Interstitial, "load"), 1u) << "the first frame caches";
    EXPECT_EQ(events(AdFormat::Rewarded, "load"), 1u);
    run.seconds(1);
    EXPECT_FALSE(chartboost().is_Chartboost_interestAvailable());

    run.sim().steer(Network::Chartboost, AdFormat::Interstitial, FillSteer::Fill);
    chartboost().casheinstertital(0);
    run.seconds(1);
    EXPECT_EQ(events(AdFormat::Interstitial, "load"), 2u) << "nothing cached: a new cache";
    ASSERT_TRUE(AdNetworkRegistry::entry("chartboost").interstitial_ready());

    chartboost().casheinstertital(0);
    chartboost().cacherewardedvideo(4);
    run.seconds(1);
    EXPECT_EQ(events(AdFormat::Interstitial, "load"), 2u) << "cached already: no cache asked";
    EXPECT_EQ(events(AdFormat::Rewarded, "load"), 1u);
    EXPECT_EQ(run.logged(" NO CACHE"), 1);
    // Three log lines against two loads: the line marks a call to the caching method, whether or
    // not the client was then asked.
    EXPECT_EQ(run.logged(" cache chartboost Called"), 3);
}

TEST_F(ChartboostAdapter, AShowUsesTheCachedAdAndTheClientCachesTheNextByItself) {
    run.start();
    run.seconds(1);
    chartboost().showinstertitial(1);
    run.seconds(0.5);
    ASSERT_EQ(events(AdFormat::Interstitial, "show"), 1u);
    // The number given to the show comes back as the event's placement.
    EXPECT_EQ(run.ad_events(Network::Chartboost, AdFormat::Interstitial, "show")[0]["placement"],
              1);
    run.seconds(2);
    EXPECT_EQ(events(AdFormat::Interstitial, "load"), 2u) << "automatic caching is on";
    EXPECT_TRUE(chartboost().is_Chartboost_interestAvailable());

    // Nothing cached: a show asks nothing of the client.
    run.sim().steer(Network::Chartboost, AdFormat::Interstitial, FillSteer::NoFill);
    // Still finds the ad cached earlier, as the steering affects later loads. The automatic cache
    // that follows gets no fill, so the next show has nothing to use.
    chartboost().showinstertitial(1);
    run.seconds(2);
    chartboost().showinstertitial(1);
    run.seconds(1);
    // Zero refusals means that the adapter checked readiness itself and never passed the last show
    // on. The log still counts all three attempts.
    EXPECT_EQ(run.sim().stats().refused_shows, 0);
    EXPECT_EQ(run.logged("show chartboost interestitial"), 3);
}

TEST_F(ChartboostAdapter, ACompletedVideoPaysOnceWhateverAmountTheClientReports) {
    run.start();
    run.seconds(1);
    for (int amount : {0, 10, -3, 250}) {
        SCOPED_TRACE(amount);
        const int before = run.rewards();
        ASSERT_TRUE(chartboost().is_Chartboost_VideoAvailable());
        chartboost().showrewardedvideo(4);
        // Delivered by hand before the client's own event, to control the amount. Amounts 0, -3
        // and 250 each add exactly 1 to the rewards.
        chartboost().didCompleteRewardedVideo("Default", amount);
        EXPECT_EQ(run.rewards(), before + 1);
        // Also gives the client time to cache the next video, which the readiness check of the
        // following pass requires.
        run.seconds(3);  // the client's own completed event of the same show
        EXPECT_EQ(run.rewards(), before + 1);
    }
}

TEST_F(ChartboostAdapter, HiddenItNoLongerListensForCompletedVideos) {
    run.start();
    run.seconds(1);
    chartboost().showrewardedvideo(4);
    // Switched off after the show has begun, so the video still completes and the client reports a
    // reward, but the adapter no longer receives it and nothing is paid.
    chartboost().object().set_active(false);
    run.seconds(3);
    EXPECT_EQ(events(AdFormat::Rewarded, "reward"), 1u);
    EXPECT_EQ(run.rewards(), 0);
}

}  // namespace
}  // namespace five_networks
