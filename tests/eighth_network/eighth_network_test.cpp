// A network added by one row of the network list, a simulated client and an
// adapter on the shared base (the headers beside this file): the mediation's
// order walk and video walk and the bring-up's pre-load walk reach it, the
// player's consent reaches its client, the document lint takes its token and
// adcfg simulate counts it. The adapter conformance suite runs it too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/startup_ad_entry_points.h"
#include "ads/sdk/config_format.h"
#include "ads/sdk/orvex_ads.h"
#include "host/ads/ad_network.h"
#include "host/recording_analytics.h"
#include "host/simulated_device.h"
#include "host/sqlite_settings_store.h"
#include "platform/ads/ad_clients.h"
#include "platform/ads/ad_networks.h"
#include "platform/engine/run_state.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"
#include "tests/eighth_network/eighth_adapter.h"
#include "tests/support/engine_handle.h"
#include "tests/support/recording_ad_layer.h"
#include "tools/adcfg/simulate_figures.h"
#include "tools/adcfg/simulate_table.h"

namespace {

using platform::ads::AdFormat;

/// The row: all it takes for the list, the lint and the tries to know the network.
struct EighthRow {
    EighthRow() {
        platform::ads::add_ad_network(
            {"eighth", "Eighth", {AdFormat::Interstitial, AdFormat::Rewarded}, "", nullptr});
    }
    // Takes the token out again, so a later test in the same process finds the list as it was.
    ~EighthRow() { platform::ads::remove_ad_network("eighth"); }
};

host::ads::Network eighth_network() {
    // The lookup is dereferenced unchecked, so an EighthRow must be alive before this is called.
    return *host::ads::network_from_token("eighth");
}

/// The controller and the eighth adapter over a simulation where the eighth network always fills.
class EighthRun {
  public:
    // The profile and the client both look the network up by token, so the row has to exist before
    // a run is built. The services are filled in before the engine is made from them, and the
    // simulation can log only once the engine's event log exists.
    EighthRun() : sim(nullptr, filling_profile(), 5), client(sim, eighth_network()) {
        engine::reset_run_state();
        services.store = &store;
        services.device = &device;
        services.facebook = &facebook;
        services.ads.added["eighth"] = &client;
        facebook.init(nullptr);
        engine = std::make_unique<testkit::OwnedEngine>(services);
        engine->events().set_recording(true);
        sim.set_event_log(&engine->events());
        engine->register_scene(1, "Splash", [](engine::Scene& s) {
            engine::GameObject& manager = s.create("AdManager");
            manager.add_component<AdsMainManagerController>();
            manager.add_component<eighth::EighthAdapter>();
        });
        engine->start(1);
        // The adapter asks for its ads as the engine starts; these 120 steps give the simulation
        // time to answer, so tests begin with ads loaded.
        seconds(2);
    }
    ~EighthRun() {
        // The simulation holds a pointer to the engine's event log, so it is detached before the
        // engine that owns the log is destroyed.
        sim.set_event_log(nullptr);
        engine.reset();
        engine::reset_run_state();
    }

    static host::ads::AdProfile filling_profile() {
        host::ads::AdProfile p;
        // A fill of 1 for both formats keeps the tests from depending on a load that happens to go
        // unfilled.
        p.at(eighth_network(), AdFormat::Interstitial).fill = 1;
        p.at(eighth_network(), AdFormat::Rewarded).fill = 1;
        p.at(eighth_network(), AdFormat::Interstitial).ecpm = 4;
        return p;
    }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest whole step, so a product just under a whole number does
        // not lose a frame: 2 seconds gives 120 steps.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
            sim.advance(1.0 / 60);
            // While an ad covers the screen only the simulation moves on; the engine gets no
            // frames until the ad is gone.
            if (!sim.covering()) engine->frame(1.0 / 60);
        }
    }
    std::vector<nlohmann::json> ad_events(const std::string& op) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : engine->events().recorded())
            if (e["kind"] == "ad" && e["op"] == op) out.push_back(e);
        return out;
    }

    // Declaration order matters: the client refers to the simulation, the device takes the
    // services' settings, and the engine comes last because it is built on all of them.
    host::ads::AdSimulation sim;
    eighth::SimulatedEighth client;
    platform::Services services;
    host::SqliteSettingsStore store{":memory:"};
    host::SimulatedDevice device{services.settings};
    host::RecordingFacebookClient facebook;
    std::unique_ptr<testkit::OwnedEngine> engine;
};

class EighthNetwork : public ::testing::Test {
  protected:
    // Built before the test body and destroyed after it, so the row outlives the EighthRun each
    // test makes inside.
    EighthRow row;
};

TEST_F(EighthNetwork, TheOrderWalkShowsItsInterstitialAtThePlacementThatAsked) {
    EighthRun run;
    // Puts the eighth network in this placement's order, which is what the walk goes through when
    // the selection ad is asked for.
    ZebAdSdk::OrvexAds::ni.addata(placement_id::kSelection, "eighth", 0);
    ASSERT_TRUE(AdNetworkRegistry::entry("eighth").interstitial_ready());
    AdsMainManagerController::instance->Load_Instertitial_Selection_Ad();
    const auto shows = run.ad_events("show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["network"], "eighth");
    EXPECT_EQ(shows[0]["format"], "interstitial");
    EXPECT_EQ(shows[0]["placement"], placement_id::kSelection);
    EXPECT_EQ(AdsMainManagerController::last_trace.shown, "eighth");
}

TEST_F(EighthNetwork, TheVideoWalkShowsItsVideoAndPaysOneRewardForIt) {
    EighthRun run;
    ZebAdSdk::OrvexAds::ni.addata(placement_id::kRewardedVideo, "eighth", 0);
    int rewards = 0;
    AdsMainManagerController::videocomplete.subscribe(&rewards,
                                                      [&](const void*, const auto&) { ++rewards; });
    AdsMainManagerController::instance->loadReward_VideoAd();
    // Time enough for the video to play through and its reward to come back; the count is read
    // only after that.
    run.seconds(20);
    ASSERT_EQ(run.ad_events("show").size(), 1u);
    EXPECT_EQ(run.ad_events("show")[0]["format"], "rewarded");
    EXPECT_EQ(rewards, 1);
}

TEST_F(EighthNetwork, TheBringUpsPreloadWalkAsksItForAnInterstitialToo) {
    EighthRun run;
    AdNetworkEntry& entry = AdNetworkRegistry::entry("eighth");
    ASSERT_TRUE(entry.interstitial_ready());
    // Showing the held ad lowers the adapter's loaded flag. Otherwise the adapter would drop the
    // walk's load and the count below would not move.
    entry.show_interstitial({});
    run.seconds(5);
    auto loads = [&] {
        size_t n = 0;
        for (const auto& e : run.ad_events("load")) n += e["format"] == "interstitial";
        return n;
    };
    // Counted after the show has settled, so the difference at the end is the walk's own load and
    // nothing earlier.
    const size_t before = loads();
    test_support::RecordingAdLayer::clear();
    InterstitialCacheSeam::preload_every_network();
    // The recorded name is the one the adapter gives from interstitial_preload_call, and it stands
    // alone because this scene has no other network adapter.
    EXPECT_EQ(test_support::RecordingAdLayer::calls(),
              std::vector<std::string>{"Eighth.load_interstitial"});
    EXPECT_EQ(loads(), before + 1);
}

TEST_F(EighthNetwork, AWithdrawalReachesItsClientAndItsNextLoadIsNotPersonalised) {
    EighthRun run;
    AdNetworkEntry& entry = AdNetworkRegistry::entry("eighth");
    // Shows and then loads at once: the show lowers the loaded flag, so the load is not skipped,
    // and the last load event tells whether that request was personalised.
    auto reload = [&] {
        entry.show_interstitial({});
        entry.load_interstitial({});
        const auto loads = run.ad_events("load");
        if (loads.empty()) ADD_FAILURE() << "the eighth network was asked for nothing";
        return !loads.empty() && loads.back()["personalized"].get<bool>();
    };
    engine::Prefs::set_int("ConsentAd", 1);
    platform::ads::tell_consent(run.services.ads, platform::ads::Consent::Personalized);
    EXPECT_EQ(run.sim.consent(eighth_network()), platform::ads::Consent::Personalized);
    EXPECT_TRUE(reload());
    // Lets the ad just shown finish and the new one load, so the second reload again has an ad to
    // show before it asks for another.
    run.seconds(10);
    engine::Prefs::set_int("ConsentAd", 0);
    platform::ads::tell_consent(run.services.ads, platform::ads::Consent::NonPersonalized);
    EXPECT_EQ(run.sim.consent(eighth_network()), platform::ads::Consent::NonPersonalized);
    EXPECT_FALSE(reload());
}

TEST_F(EighthNetwork, TheLintTakesItsTokenInTheOrdersOfItsFormatsOnly) {
    // Whether the lint accepts the eighth token in this placement's order.
    auto has = [](int placement) {
        const auto known = ZebAdSdk::ConfigFormat::placement_tokens(placement);
        return std::find(known.begin(), known.end(), "eighth") != known.end();
    };
    EXPECT_TRUE(has(placement_id::kSelection));
    EXPECT_TRUE(has(placement_id::kRewardedVideo));
    // The row lists interstitial and rewarded only, so the banner and native placements must not
    // take the token.
    EXPECT_FALSE(has(placement_id::kBanner));
    EXPECT_FALSE(has(placement_id::kNativePanel));
}

TEST_F(EighthNetwork, AdcfgSimulateCountsItsLoadsShowsAndRevenue) {
    EighthRun run;
    ZebAdSdk::OrvexAds::ni.addata(placement_id::kSelection, "eighth", 0);
    AdsMainManagerController::instance->Load_Instertitial_Selection_Ad();
    run.seconds(10);
    adcfg::FigureCounter counter(run.sim.profile());
    // The counter is given the whole recording, not just the ad events, and picks out what it
    // counts.
    for (const auto& e : run.engine->events().recorded()) counter.take(e);
    const adcfg::Figures f = counter.finish();
    EXPECT_EQ(f.at("network.eighth.shows"), 1);
    // A lower bound, since more loads than the one behind the show may have been sent by now.
    EXPECT_GE(f.at("network.eighth.loads"), 1);
    // eCPM is revenue per thousand shows, so one show at the profile's 4 earns 4 / 1000 = 0.004.
    EXPECT_DOUBLE_EQ(f.at("network.eighth.revenue"), 4.0 / 1000);
    bool row_shown = false;
    for (const adcfg::Row& r : adcfg::table_rows(f))
        if (r.label == "Network eighth") row_shown = true;
    EXPECT_TRUE(row_shown);
}

// Uses no fixture, so no eighth row is in the list when the starting size is taken.
TEST(AdNetworkList, AddedNetworksFollowTheShippedSevenAndOnlyTheyGo) {
    const std::size_t shipped = platform::ads::ad_networks().size();
    // A token already in the list is refused, and so is an empty one; neither may change the size
    // checked at the end.
    EXPECT_FALSE(platform::ads::add_ad_network({"admob", "Again", {AdFormat::Banner}}));
    EXPECT_FALSE(platform::ads::add_ad_network({"", "Nameless", {AdFormat::Banner}}));
    ASSERT_TRUE(platform::ads::add_ad_network({"ninth", "Ninth", {AdFormat::Banner}}));
    // Indexes count from zero, so the first network added after the shipped ones has their count
    // as its index.
    EXPECT_EQ(platform::ads::ad_network_index("ninth"), shipped);
    // Removing a shipped network has to do nothing, while removing the added one brings the size
    // back to where it started.
    platform::ads::remove_ad_network("admob");
    platform::ads::remove_ad_network("ninth");
    EXPECT_EQ(platform::ads::ad_networks().size(), shipped);
    EXPECT_NE(platform::ads::find_ad_network("admob"), nullptr);
}

}  // namespace
