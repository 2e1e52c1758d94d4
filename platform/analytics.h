#pragma once
#include <functional>
#include <string>

namespace platform {

/// The Facebook client library: app initialisation, activation, app events.
class FacebookClient {
  public:
    virtual ~FacebookClient() = default;
    virtual bool is_initialized() const = 0;
    /// The library's settings: `id` becomes the first of the application identifiers it
    /// starts with (the one `init` uses). Set before `init`.
    virtual void set_first_app_id(const std::string& id) = 0;
    /// Starts initialisation; `on_done` runs on the main thread when it completes.
    virtual void init(std::function<void()> on_done) = 0;
    virtual void activate_app() = 0;
    virtual void log_app_event(const std::string& name, float value) = 0;
};

/// The usage-analytics client.
class UsageAnalytics {
  public:
    virtual ~UsageAnalytics() = default;
    virtual void init(const std::string& api_key) = 0;
    virtual void log_event(const std::string& name) = 0;
};

}  // namespace platform
