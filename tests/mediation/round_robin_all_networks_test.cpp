// The interstitial round robin over the real adapters and the simulated
// networks of the all-fill profile: after the bring-up's pre-loads every
// slot's network has an ad, so consecutive calls show the six networks in
// their slots' order, each call one, whichever of the placements asks.
// Each show plays out (the simulated ad closes itself) before the next call.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/mediation/ad_network_registry.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/orvex_ads.h"
#include "app/scenes/ad_layer_objects.h"
#include "host/ads/ad_profile.h"
#include "host/ads/simulated_ad_networks.h"
#include "host/recording_analytics.h"
#include "host/simulated_device.h"
#include "host/sqlite_settings_store.h"
#include "platform/engine/run_state.h"
#include "platform/services.h"
#include "tests/support/engine_handle.h"

namespace {

using ZebAdSdk::AdIDs;
using ZebAdSdk::OrvexAds;
using Shows = std::vector<std::string>;

const char* const kTokens[] = {"admob",      "fb",       "unityad", "chartboost",
                               "ironsource", "applovin", "startapp"};

struct FreshRunState {
    FreshRunState() { engine::reset_run_state(); }
};

/// The ad manager object with every adapter, over the all-fill networks.
class AllFillRun {
  public:
    AllFillRun()
        : ads(nullptr,
              host::ads::AdProfile::load("all-fill", BUSGAME_SOURCE_ASSETS "/ads"),
              3) {
        services.store = &store;
        services.device = &device;
        services.facebook = &facebook;
        services.ads = ads.clients();
        facebook.init(nullptr);
        AdIDs::AdmobInterID = "admob-inter";
        AdIDs::AdmobVideoID = "admob-video";
        AdIDs::AdmobNormalBannerID = "admob-banner";
        AdIDs::FBInter_CustomID = "fb-inter-custom";
        AdIDs::FBVideoID_Custom = "fb-video-custom";
        AdIDs::FBBannerID = "fb-banner";
        AdIDs::UnityAdID = "unity-game";
        AdIDs::ChartAppID = "chartboost-app";
        AdIDs::ChartSignID = "chartboost-sign";
        AdIDs::IronSourceId = "ironsource-key";
        AdIDs::AppLovinId = "applovin-key";
        OrvexAds::AdmobFill = true;
        OrvexAds::Ad_RoundRobin = true;
        engine = std::make_unique<testkit::OwnedEngine>(services);
        engine->events().set_recording(true);
        ads.set_event_log(&engine->events());
        engine->register_scene(1, "Splash", [](engine::Scene& s) {
            app::scenes::build_ad_manager(s.create("AdManager"));
        });
    }
    ~AllFillRun() {
        ads.set_event_log(nullptr);
        engine.reset();
    }

    /// Creates the ad manager, then pre-loads every network's interstitial as the bring-up does.
    void start() {
        engine->start(1);
        frames(1);
        for (const char* token : kTokens) AdNetworkRegistry::entry(token).load_interstitial({});
        seconds(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!ads.step(1.0 / 60)) engine->frame(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    /// Asks placement `mp_id` for one interstitial and lets it play out.
    void ask(int mp_id) {
        AdsMainManagerController& c = *AdsMainManagerController::instance;
        if (mp_id == 0) c.Load_Instertitial_Selection_Ad();
        if (mp_id == 1) c.Load_Instertitial_GP_Ad();
        if (mp_id == 2) c.Load_Instertitial();
        seconds(10);
    }

    /// "network@placement" of every interstitial shown, from the event log.
    Shows shows() const {
        Shows out;
        for (const auto& e : engine->events().recorded())
            if (e["kind"] == "ad" && e["format"] == "interstitial" && e["op"] == "show")
                out.push_back(e["network"].get<std::string>() + "@" +
                              (e.contains("placement") ? std::to_string(e["placement"].get<int>())
                                                       : std::string("-")));
        return out;
    }

    FreshRunState fresh;
    host::ads::SimulatedAdNetworks ads;
    platform::Services services;
    host::SqliteSettingsStore store{":memory:"};
    host::SimulatedDevice device{services.settings};
    host::RecordingFacebookClient facebook;
    std::unique_ptr<testkit::OwnedEngine> engine;
};

struct TurnCase {
    const char* name;
    std::vector<int> placements;  ///< the placement of each call, in order
    Shows shows;                  ///< what each call shows
    int cursor;                   ///< the slots visited
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundRobinAllFill : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RoundRobinAllFill, EveryNetworkShowsInItsTurn) {
    const TurnCase& c = GetParam();
    AllFillRun run;
    run.start();
    ASSERT_TRUE(run.shows().empty());
    for (int mp_id : c.placements) run.ask(mp_id);
    EXPECT_EQ(run.shows(), c.shows);
    EXPECT_EQ(AdsMainManagerController::instance->count_network(), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, RoundRobinAllFill,
    ::testing::Values(
        TurnCase{"Selection",
                 {0, 0, 0, 0, 0, 0},
                 {"fb@0", "unityad@0", "admob@0", "chartboost@0", "ironsource@0", "applovin@0"},
                 6},
        TurnCase{"Gameplay",
                 {1, 1, 1, 1, 1, 1},
                 {"fb@1", "unityad@1", "admob@1", "chartboost@1", "ironsource@1", "applovin@1"},
                 6},
        // One cursor for the placements: each call takes the slot after the last one shown.
        TurnCase{"SelectionAndGameplayInTurn",
                 {0, 1, 0, 1, 0, 1},
                 {"fb@0", "unityad@1", "admob@0", "chartboost@1", "ironsource@0", "applovin@1"},
                 6},
        // ironSource and AppLovin ask for their next interstitial only when their slot
        // finds none: the second round passes them, on to the third round's first slots.
        TurnCase{"TwoRounds",
                 std::vector<int>(12, 0),
                 {"fb@0", "unityad@0", "admob@0", "chartboost@0", "ironsource@0", "applovin@0",
                  "fb@0", "unityad@0", "admob@0", "chartboost@0", "fb@0", "unityad@0"},
                 14},
        // The exit rotation has no AdMob slot: its slot 1 is nobody's and Unity Ads sits at 2.
        TurnCase{"Exit",
                 {2, 2, 2, 2, 2},
                 {"fb@2", "unityad@2", "chartboost@2", "ironsource@2", "applovin@2"},
                 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
