#pragma once
// A small run for the Unity Ads, Chartboost, ironSource, AppLovin and StartApp
// adapter tests: an engine over in-memory services, the whole ad manager
// object on a scene of its own, and the simulated networks underneath with
// every answer in the engine's event log. The ironSource, AppLovin and
// StartApp clients are seen through a journal each of the calls the adapters make.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/mediation/ads_main_manager_controller.h"
#include "host/ads/simulated_ad_networks.h"
#include "host/recording_analytics.h"
#include "host/simulated_device.h"
#include "host/sqlite_settings_store.h"
#include "platform/engine/run_state.h"
#include "platform/services.h"
#include "tests/adapters/journal_clients.h"
#include "tests/support/engine_handle.h"

namespace five_networks {

using host::ads::AdFormat;
using host::ads::Network;

/// Every network fills in a fifth of a second; ads stay a second on screen and
/// videos are watched to the end; nothing is clicked.
host::ads::AdProfile quick_profile();

/// The identifiers the configuration gives, one distinct text each.
void set_identifiers();

struct FreshRunState {
    FreshRunState() { engine::reset_run_state(); }
};

class FiveNetworksRun {
  public:
    explicit FiveNetworksRun(host::ads::AdProfile profile = quick_profile());
    ~FiveNetworksRun();

    /// Creates the ad manager object and runs its first frame.
    void start();
    /// One frame of 1/60 s: the networks' answers, then the game's frame unless an ad covers it.
    void frame();
    void seconds(double s);
    /// The player closes the ad on top now.
    void close_ad();

    AdsMainManagerController& controller() { return *AdsMainManagerController::instance; }
    host::ads::AdSimulation& sim() { return ads.simulation(); }
    /// `give_Reward` calls so far.
    int rewards() const;
    int logged(const std::string& text) const;
    /// The `ad` events of `network` and `format`, of operation `op` when one is given.
    std::vector<nlohmann::json> ad_events(Network network, AdFormat format,
                                          const std::string& op = "") const;
    void set_consent(bool personalised);

    FreshRunState fresh;
    host::ads::SimulatedAdNetworks ads;
    Journal ironsource_calls, applovin_calls, startapp_calls;
    JournalIronSource ironsource{ironsource_calls};
    JournalAppLovin applovin{applovin_calls};
    JournalStartApp startapp{startapp_calls};
    platform::Services services;
    host::SqliteSettingsStore store{":memory:"};
    host::SimulatedDevice device{services.settings};
    host::RecordingFacebookClient facebook;
    std::unique_ptr<testkit::OwnedEngine> engine;
};

}  // namespace five_networks
