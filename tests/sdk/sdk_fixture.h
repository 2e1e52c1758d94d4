#pragma once
// A run's outside world in memory for SDK tests: settings store, scripted web,
// a simulated phone (Android, online), Facebook initialised, usage analytics;
// every event recorded. Class-wide state is reset and the build settings applied.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ads/sdk/a_game_utils.h"
#include "tests/support/engine_harness.h"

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

class SdkTest : public testkit::EngineHarness {
  protected:
    SdkTest() : EngineHarness(test_settings()) {
        services = phone.services();
        services.web = &web;  // no reachability gate: the SDK asks the device itself
        facebook.init(nullptr);
        AGameUtils::apply_build_settings(services.settings);
    }

    std::vector<std::string> sdk_logs() const { return texts("sdk_log"); }
    /// "sink:name" of every analytics event, in order.
    std::vector<std::string> analytics() const {
        std::vector<std::string> out;
        for (const auto& e : engine.events().recorded())
            if (e["kind"] == "analytics")
                out.push_back(e["sink"].get<std::string>() + ":" + e["name"].get<std::string>());
        return out;
    }
    bool sdk_logged(const std::string& line) const {
        for (const auto& l : sdk_logs())
            if (l == line) return true;
        return false;
    }

    host::SqliteSettingsStore& store = phone.store();
    host::SimulatedDevice& device = phone.device();
    host::RecordingFacebookClient& facebook = phone.facebook();
    host::RecordingUsageAnalytics& usage = phone.usage();
};

}  // namespace sdk_test
