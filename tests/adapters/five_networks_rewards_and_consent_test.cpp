// What the Unity Ads, Chartboost, ironSource, AppLovin and StartApp adapters
// share: a video watched to the end pays one `give_Reward` however the
// network delivers its reward (twice, late, before the close, every callback
// doubled) and a skipped one pays nothing; the player's consent reaches each
// client before it starts and with every request, a withdrawal holding from
// the next request on.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/mediation/ad_network_registry.h"
#include "tests/adapters/five_networks_run.h"

namespace five_networks {
namespace {

using host::ads::RewardTiming;
using host::ads::VideoSteer;

struct NetworkCase {
    const char* token;
    Network network;
};

const NetworkCase kNetworks[] = {
    {"unityad", Network::UnityAds},      {"chartboost", Network::Chartboost},
    {"ironsource", Network::IronSource}, {"applovin", Network::AppLovin},
    {"startapp", Network::StartApp},
};

/// Puts the network's rewarded video on screen the way the mediation does.
void show_video(FiveNetworksRun& run, const NetworkCase& n) {
    AdNetworkEntry& entry = AdNetworkRegistry::entry(n.token);
    // StartApp has no video waiting: its request shows the video when it arrives.
    if (n.network == Network::StartApp) {
        entry.load_rewarded(4);
    } else {
        ASSERT_TRUE(entry.rewarded_ready()) << n.token;
        entry.show_rewarded(4);
    }
    run.seconds(0.5);
    ASSERT_EQ(run.ad_events(n.network, AdFormat::Rewarded, "show").size(), 1u) << n.token;
}

struct Delivery {
    const char* name;
    RewardTiming timing;
    bool every_callback_twice;
};

const Delivery kDeliveries[] = {
    {"AtTheEnd", RewardTiming::AtEnd, false},
    {"Twice", RewardTiming::Twice, false},
    {"Late", RewardTiming::Late, false},
    {"BeforeTheClose", RewardTiming::BeforeClose, false},
    {"AfterTheClose", RewardTiming::AfterClose, false},
    {"EveryCallbackTwice", RewardTiming::AtEnd, true},
};

TEST(FiveNetworksRewards, AVideoWatchedToTheEndPaysOnceHoweverTheRewardArrives) {
    for (const NetworkCase& n : kNetworks)
        for (const Delivery& d : kDeliveries) {
            SCOPED_TRACE(std::string(n.token) + " " + d.name);
            FiveNetworksRun run;
            run.sim().misbehaviour(n.network).reward = d.timing;
            run.sim().misbehaviour(n.network).every_callback_twice = d.every_callback_twice;
            run.sim().steer_video(n.network, VideoSteer::Complete);
            run.start();
            run.seconds(1);
            show_video(run, n);
            run.seconds(10);
            EXPECT_EQ(run.rewards(), 1);
        }
}

TEST(FiveNetworksRewards, ASkippedVideoPaysNothing) {
    for (const NetworkCase& n : kNetworks) {
        SCOPED_TRACE(n.token);
        FiveNetworksRun run;
        run.sim().steer_video(n.network, VideoSteer::Skip);
        run.start();
        run.seconds(1);
        show_video(run, n);
        run.seconds(10);
        EXPECT_EQ(run.rewards(), 0);
    }
}

// ---------------------------------------------------------------- consent

/// The consent of the network's last interstitial shown, after a load and a show asked now.
bool shown_personalised(FiveNetworksRun& run, const NetworkCase& n) {
    AdNetworkEntry& entry = AdNetworkRegistry::entry(n.token);
    entry.load_interstitial(0);
    run.seconds(1);
    EXPECT_TRUE(entry.interstitial_ready()) << n.token;
    entry.show_interstitial(0);
    run.seconds(0.5);
    const auto shows = run.ad_events(n.network, AdFormat::Interstitial, "show");
    run.seconds(2);
    if (shows.empty()) {
        ADD_FAILURE() << n.token << " showed nothing";
        return false;
    }
    return shows.back()["personalized"].get<bool>();
}

TEST(FiveNetworksConsent, EveryRequestCarriesTheConsentStoredAtThatMoment) {
    for (const NetworkCase& n : kNetworks) {
        SCOPED_TRACE(n.token);
        FiveNetworksRun run;
        run.set_consent(true);
        run.start();
        run.seconds(1);
        for (const auto& load : run.ad_events(n.network, AdFormat::Interstitial, "load"))
            EXPECT_TRUE(load["personalized"].get<bool>()) << "a load at start";
        EXPECT_TRUE(shown_personalised(run, n));
        run.set_consent(false);
        EXPECT_FALSE(shown_personalised(run, n)) << "a withdrawal did not hold";
    }
}

TEST(FiveNetworksConsent, TheClientsHearTheConsentBeforeTheyStart) {
    for (bool personalised : {true, false}) {
        SCOPED_TRACE(personalised ? "personalised" : "not personalised");
        FiveNetworksRun run;
        run.set_consent(personalised);
        run.start();
        const std::string told = std::string("set_consent(") + (personalised ? "p" : "n") + ")";
        // ironSource and AppLovin start with their initialisation, StartApp with its first request.
        for (const auto& [journal, start] :
             {std::pair{&run.ironsource_calls, "init(ironsource-key)"},
              std::pair{&run.applovin_calls, "initialize_sdk"},
              std::pair{&run.startapp_calls, "load_ad:full_page("}}) {
            const auto& calls = journal->calls;
            auto at = std::find_if(calls.begin(), calls.end(),
                                   [&](const std::string& c) { return c.rfind(start, 0) == 0; });
            ASSERT_NE(at, calls.end()) << start;
            EXPECT_NE(std::find(calls.begin(), at, told), at) << "not told before " << start;
        }
    }
}

}  // namespace
}  // namespace five_networks
