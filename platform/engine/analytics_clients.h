#pragma once
#include <functional>
#include <string>

namespace engine {

/// The Facebook client library as the game calls it; events "analytics" with sink "facebook".
struct FacebookSdk {
    static bool is_initialized();
    static void set_first_app_id(const std::string& id);
    static void init(std::function<void()> on_done);
    static void activate_app();
    static void log_app_event(const std::string& name, float value);
};

/// The usage-analytics client; events "analytics" with sink "usage".
struct UsageAnalyticsSdk {
    static void init(const std::string& api_key);
    static void log_event(const std::string& name);
};

}  // namespace engine
