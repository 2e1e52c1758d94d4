#pragma once
// A run's outside world in memory for SDK tests: settings store, scripted web,
// a simulated phone (Android, online), Facebook initialised, usage analytics;
// every event recorded. Class-wide state is reset and the build settings applied.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/sdk/a_game_utils.h"
#include "host/recording_analytics.h"
#include "host/simulated_device.h"
#include "host/sqlite_settings_store.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"
#include "tests/support/fake_web_transport.h"

namespace sdk_test {

/// The pass phrase of the test build (not the shipped one).
inline constexpr const char* kTestPassphrase = "T3stPass5word9Xy";

inline platform::BuildSettings test_settings() {
    platform::BuildSettings s;
    s.config_passphrase = kTestPassphrase;
    s.application_identifier = "com.zebgames.citybus.driver";
    s.product_name = "City Bus Driver";
    s.store_web_host = "play.example.com";
    s.connectivity_probe_address = "http://127.0.0.1:1/probe.txt";
    s.feedback_mail_recipient = "support@zebgames.example";
    return s;
}

class SdkTest : public ::testing::Test {
  protected:
    SdkTest() : device(test_settings()), engine(services) {
        engine::reset_run_state();
        services.store = &store;
        services.web = &web;
        services.device = &device;
        services.facebook = &facebook;
        services.usage = &usage;
        services.settings = test_settings();
        facebook.init(nullptr);
        engine.events().set_recording(true);
        AGameUtils::apply_build_settings(services.settings);
    }

    /// Texts of the recorded events of `kind` ("log" or "sdk_log"), in order.
    std::vector<std::string> texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& e : engine.events().recorded())
            if (e["kind"] == kind) out.push_back(e["text"]);
        return out;
    }
    std::vector<std::string> logs() const { return texts("log"); }
    std::vector<std::string> sdk_logs() const { return texts("sdk_log"); }
    /// "sink:name" of every analytics event, in order.
    std::vector<std::string> analytics() const {
        std::vector<std::string> out;
        for (const auto& e : engine.events().recorded())
            if (e["kind"] == "analytics")
                out.push_back(e["sink"].get<std::string>() + ":" + e["name"].get<std::string>());
        return out;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : logs())
            if (l == line) return true;
        return false;
    }
    bool sdk_logged(const std::string& line) const {
        for (const auto& l : sdk_logs())
            if (l == line) return true;
        return false;
    }

    host::SqliteSettingsStore store{":memory:"};
    test_support::FakeWebTransport web;
    host::SimulatedDevice device;
    host::RecordingFacebookClient facebook;
    host::RecordingUsageAnalytics usage;
    platform::Services services;
    engine::Engine engine;
};

}  // namespace sdk_test
