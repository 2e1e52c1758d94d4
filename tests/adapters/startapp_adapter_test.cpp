// The StartApp adapter: its listeners' flags and log lines, a received
// rewarded video shown at once with nothing more asked, the splash shown
// without readiness, and AD_DisableStartApp keeping every operation from the
// client.
#include <gtest/gtest.h>

#include "ads/adapters/startapp/ads_startapp_ad_controller.h"
#include "ads/sdk/orvex_ads.h"
#include "tests/adapters/five_networks_run.h"

namespace five_networks {
namespace {

using host::ads::FillSteer;
using ZebAdSdk::OrvexAds;

// Dereferences the static pointer unchecked, so there must already be a controller; the tests here
// call this after run.start().
AdsStartappAdController& startapp() {
    return *AdsStartappAdController::instance;
}

/// The journal without the listener and consent set-up.
std::vector<std::string> requests(const FiveNetworksRun& run) {
    std::vector<std::string> out;
    // The prefix test matches at position 0 alone, and the order of the remaining calls is kept,
    // so tests can compare whole sequences.
    for (const auto& c : run.startapp_calls.calls)
        if (c.rfind("set_", 0) != 0) out.push_back(c);
    return out;
}

TEST(StartAppAdapter, TheSwitchKeepsEveryOperationFromTheClient) {
    // Both passes make the same calls. The switched-on pass proves that these calls do reach the
    // client, so the empty journal of the other pass means something.
    for (bool disabled : {true, false}) {
        SCOPED_TRACE(disabled ? "switched off" : "switched on");
        FiveNetworksRun run;
        // The flag is static, so each pass sets it outright. It has to come before start(), which
        // itself asks for an interstitial.
        OrvexAds::AD_DisableStartApp = disabled;
        run.start();
        run.seconds(1);
        AdNetworkEntry& entry = AdNetworkRegistry::entry("startapp");
        entry.load_interstitial(0);
        run.seconds(1);
        EXPECT_EQ(entry.interstitial_ready(), !disabled);
        entry.show_interstitial(0);
        run.seconds(2);
        entry.load_rewarded(4);
        entry.show_rewarded(4);
        entry.show_splash(8);
        startapp().request_interstad();
        startapp().show_interestitialad();
        startapp().request_rewardvideoad();
        startapp().show_rewardad();
        run.controller().Load_BuiltinVideo();
        run.seconds(3);
        if (disabled) {
            EXPECT_TRUE(requests(run).empty());
            EXPECT_TRUE(run.ad_events(Network::StartApp, AdFormat::Interstitial).empty());
            EXPECT_TRUE(run.ad_events(Network::StartApp, AdFormat::Rewarded).empty());
        } else {
            // There are more requests than operations asked for above, because some lead to
            // others: start() loads an interstitial, an interstitial show is followed by a load,
            // and a received video by its show.
            EXPECT_EQ(requests(run).size(), 14u) << "every operation reaches the client";
        }
    }
}

TEST(StartAppAdapter, TheInterstitialListenerKeepsTheFlagAndAShowStartsTheNextLoad) {
    FiveNetworksRun run;
    run.start();
    EXPECT_EQ(requests(run), (std::vector<std::string>{"load_ad:full_page(n)"}));
    run.seconds(1);
    EXPECT_TRUE(startapp().is_interstAvailable);
    EXPECT_EQ(run.logged("Ad received"), 1);

    run.startapp_calls.clear();
    // Steered only after the first load was received, so the load that follows the show is the one
    // that fails.
    run.sim().steer(Network::StartApp, AdFormat::Interstitial, FillSteer::NoFill);
    startapp().show_interestitialad(1);
    EXPECT_EQ(requests(run),
              (std::vector<std::string>{"show_ad:with_listener(n)", "load_ad:full_page(n)"}));
    EXPECT_TRUE(startapp().is_interstAvailable) << "a show leaves the flag until the next answer";
    run.seconds(1);
    EXPECT_EQ(run.logged("Ad Displayed"), 1);
    // The failed answer to the second load clears the flag, not the show itself.
    EXPECT_FALSE(startapp().is_interstAvailable);
    EXPECT_EQ(run.logged("Ad failed to receive"), 1);
}

TEST(StartAppAdapter, AReceivedRewardedVideoIsShownAtOnceWithNothingMoreAsked) {
    FiveNetworksRun run;
    run.start();
    run.seconds(1);
    // Drops the start-up interstitial load, so the exact comparison below holds the rewarded
    // requests alone.
    run.startapp_calls.clear();
    AdNetworkRegistry::entry("startapp").load_rewarded(4);
    EXPECT_FALSE(startapp().is_videoAvailble);
    // Half a second is enough for the load to be answered; the show then comes from the listener,
    // as the test never calls a show.
    run.seconds(0.5);
    EXPECT_EQ(requests(run), (std::vector<std::string>{"load_ad:rewarded_video(n)", "show_ad(n)"}));
    EXPECT_EQ(run.logged("Ad received reward video"), 1);
    const auto shows = run.ad_events(Network::StartApp, AdFormat::Rewarded, "show");
    // An assertion, because shows[0] below needs the element to exist.
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["placement"], 4) << "shown for the placement that asked";
    // Lets the video play to its end, when completion is logged and the reward is paid.
    run.seconds(3);
    EXPECT_TRUE(startapp().is_videocomplete);
    EXPECT_EQ(run.logged("Rewarded Video Completed"), 1);
    EXPECT_EQ(run.rewards(), 1);
    EXPECT_FALSE(startapp().is_videoAvailble) << "nothing sets it";
}

TEST(StartAppAdapter, AVideoAskedForTakesTheInterstitialsPlaceAndItIsNoLongerReady) {
    FiveNetworksRun run;
    run.start();
    run.seconds(1);
    AdNetworkEntry& entry = AdNetworkRegistry::entry("startapp");
    ASSERT_TRUE(entry.interstitial_ready());
    startapp().request_rewardvideoad(4);
    // No time has run since the request, so readiness goes with the request itself and not with
    // the video's arrival.
    EXPECT_FALSE(entry.interstitial_ready()) << "the library no longer holds it";
    // Long enough for the video to arrive and be shown, and even that does not bring the
    // interstitial back.
    run.seconds(5);
    EXPECT_FALSE(entry.interstitial_ready());
    // Asked for again, it is ready once it has arrived.
    startapp().request_interstad();
    run.seconds(1);
    EXPECT_TRUE(entry.interstitial_ready());
}

TEST(StartAppAdapter, ARewardedVideoThatDoesNotArriveShowsNothing) {
    FiveNetworksRun run;
    // Only the rewarded format is steered; the interstitial that start() loads is not affected.
    run.sim().steer(Network::StartApp, AdFormat::Rewarded, FillSteer::NoFill);
    run.start();
    startapp().request_rewardvideoad(4);
    run.seconds(2);
    EXPECT_EQ(run.logged("Ad failed to receive rewardvideo"), 1);
    // The prefix also covers "show_ad:with_listener(n)", so neither form of show may appear.
    EXPECT_TRUE(run.startapp_calls.starting("show_ad").empty());
}

TEST(StartAppAdapter, TheSplashIsShownWithoutReadinessAsked) {
    FiveNetworksRun run;
    run.start();
    run.startapp_calls.clear();
    run.controller().show_ADnetworks("startapp", 8);
    // The whole list is compared, so a load made before the splash would fail here too.
    EXPECT_EQ(requests(run), (std::vector<std::string>{"show_splash(n)"}));
    run.seconds(1);
    // A splash is recorded under the interstitial format; its id, "splash", is what tells it
    // apart.
    const auto shows = run.ad_events(Network::StartApp, AdFormat::Interstitial, "show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["id"], "splash");
}

}  // namespace
}  // namespace five_networks
