#pragma once
// A small run for the mediation tests: an engine over in-memory services, the
// ad manager object without its adapters (controller, placement delay
// helper, banner positions) on a scene of its own, and the seven networks
// scripted with one journal.
#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/mediation/ad_calling_helper.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/orvex_ads.h"
#include "app/scenes/ad_layer_objects.h"
#include "host/recording_analytics.h"
#include "host/simulated_device.h"
#include "host/sqlite_settings_store.h"
#include "platform/engine/run_state.h"
#include "platform/services.h"
#include "tests/support/engine_handle.h"
#include "tests/support/recording_ad_layer.h"
#include "tests/support/scripted_ad_network.h"

namespace mediation_test {

using ZebAdSdk::OrvexAds;

/// Starts the run state afresh before anything else of the fixture is made.
struct FreshRunState {
    FreshRunState() { engine::reset_run_state(); }
};

class MediationTest : public ::testing::Test {
  protected:
    MediationTest() : store(":memory:"), device(services.settings), engine(services) {
        services.store = &store;
        services.device = &device;
        services.facebook = &facebook;
        facebook.init(nullptr);
        engine.events().set_recording(true);
        engine.register_scene(1, "Splash", [](engine::Scene& s) {
            app::scenes::build_ad_mediation(s.create("AdManager"));
        });
        engine.start(1);
        frames(1);
        controller = AdsMainManagerController::instance;
        engine.events().clear_recorded();
    }

    /// Sets the order list of placement `mp_id`, positions from 0.
    static void order(int mp_id, std::initializer_list<const char*> tokens) {
        int position = 0;
        for (const char* t : tokens) OrvexAds::ni.addata(mp_id, t, position++);
    }

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    /// Whole frames of 1/60 s for `s` seconds of real time.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    /// Names of the analytics events recorded by `sink` ("usage" or "facebook").
    std::vector<std::string> analytics(const std::string& sink = "usage") const {
        std::vector<std::string> out;
        for (const auto& e : engine.events().recorded())
            if (e["kind"] == "analytics" && e["sink"] == sink)
                out.push_back(e["name"].get<std::string>());
        return out;
    }
    int events_named(const std::string& name, const std::string& sink = "usage") const {
        int n = 0;
        for (const auto& e : analytics(sink)) n += e == name;
        return n;
    }
    std::vector<std::string> logs() const {
        std::vector<std::string> out;
        for (const auto& e : engine.events().recorded())
            if (e["kind"] == "log") out.push_back(e["text"].get<std::string>());
        return out;
    }
    /// The journal's entries that start with `prefix`.
    std::vector<std::string> calls(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const auto& c : nets.journal)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    FreshRunState fresh;
    platform::Services services;
    host::SqliteSettingsStore store;
    host::SimulatedDevice device;
    host::RecordingFacebookClient facebook;
    testkit::OwnedEngine engine;
    test_support::ScriptedNetworks nets;
    AdsMainManagerController* controller = nullptr;
};

}  // namespace mediation_test
