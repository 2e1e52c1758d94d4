// The ironSource start-up and its registry entry over the simulated client:
// the bring-up's calls in their order, the pause state passed on, and the
// interstitial and rewarded video asked of the client directly.
#include <gtest/gtest.h>

#include "ads/adapters/ironsource/iron_source_start.h"
#include "tests/adapters/five_networks_run.h"

namespace five_networks {
namespace {

using host::ads::FillSteer;

TEST(IronSourceAdapter, TheFirstFrameBringsTheClientUpInItsOrder) {
    FiveNetworksRun run;
    run.set_consent(true);
    run.start();
    // The consent is told as the adapter is made, before anything else of the client.
    const std::vector<std::string> expected = {"set_consent(p)",
                                               "report_app_started",
                                               "set_client_side_callbacks(on)",
                                               "advertiser_id",
                                               "validate_integration",
                                               "set_user_id(uniqueUserId)",
                                               "set_rewarded_video_listener",
                                               "init(ironsource-key)"};
    EXPECT_EQ(run.ironsource_calls.calls, expected);
    EXPECT_EQ(run.logged("ironSource advertiser id: 5a1e2b3c-0000-4000-8000-00000000ad01"), 1);
}

TEST(IronSourceAdapter, ThePauseStateIsLoggedAndPassedOn) {
    FiveNetworksRun run;
    run.start();
    auto* start = run.engine->find("AdManager")->get_component<IronSourceStart>();
    ASSERT_NE(start, nullptr);
    start->OnApplicationPause(true);
    start->OnApplicationPause(false);
    // The app sent to the background and back, as the host tells the engine.
    run.engine->application_pause(true);
    run.engine->application_pause(false);
    EXPECT_EQ(run.ironsource_calls.starting("on_application_pause"),
              (std::vector<std::string>{
                  "on_application_pause(paused)", "on_application_pause(resumed)",
                  "on_application_pause(paused)", "on_application_pause(resumed)"}));
    EXPECT_EQ(run.logged("ironSource application paused: True"), 2);
    EXPECT_EQ(run.logged("ironSource application paused: False"), 2);
}

TEST(IronSourceAdapter, TheMediationAsksTheClientForItsAdsThroughTheEntry) {
    FiveNetworksRun run;
    run.start();
    run.seconds(1);
    AdNetworkEntry& entry = AdNetworkRegistry::entry("ironsource");
    EXPECT_FALSE(entry.interstitial_ready()) << "interstitials are loaded when asked";
    EXPECT_TRUE(entry.rewarded_ready()) << "videos load by themselves from the start";

    entry.load_interstitial(1);
    run.seconds(1);
    ASSERT_TRUE(entry.interstitial_ready());
    entry.show_interstitial(1);
    run.seconds(0.5);
    const auto shows = run.ad_events(Network::IronSource, AdFormat::Interstitial, "show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["placement"], 1);

    // A video asked for while none is available asks nothing of the client.
    run.seconds(2);
    run.sim().steer(Network::IronSource, AdFormat::Rewarded, FillSteer::NoFill);
    entry.show_rewarded(4);
    run.seconds(3);
    entry.show_rewarded(4);
    run.seconds(3);
    EXPECT_EQ(run.ironsource_calls.starting("show_rewarded_video").size(), 1u);
    EXPECT_EQ(run.rewards(), 1);
}

}  // namespace
}  // namespace five_networks
