#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics.h"

namespace host {

/// A Facebook client that talks to no one: initialisation succeeds at once and every call is
/// kept for inspection.
class RecordingFacebookClient final : public platform::FacebookClient {
  public:
    struct AppEvent {
        std::string name;
        float value = 0.0f;
        bool operator==(const AppEvent&) const = default;
    };

    /// True once init() has been called.
    bool is_initialized() const override { return initialized_; }
    /// Marks the client initialised and runs `on_done` before returning (if it is set).
    void init(std::function<void()> on_done) override;
    /// Counted in `activations`.
    void activate_app() override { ++activations; }
    /// Recorded in `app_events`.
    void log_app_event(const std::string& name, float value) override;

    /// How many times init() was called.
    int init_calls = 0;
    /// How many times activate_app() was called.
    int activations = 0;
    /// Every app event logged, in order.
    std::vector<AppEvent> app_events;

  private:
    bool initialized_ = false;
};

/// A usage-analytics client that records instead of sending.
class RecordingUsageAnalytics final : public platform::UsageAnalytics {
  public:
    /// Keeps `api_key` in `api_key` and marks the client initialised.
    void init(const std::string& api_key) override;
    /// Recorded in `events`, whether or not init() was called first.
    void log_event(const std::string& name) override { events.push_back(name); }

    /// True once init() has been called.
    bool initialized() const { return initialized_; }

    /// The key of the last init() call.
    std::string api_key;
    /// Every event logged, in order.
    std::vector<std::string> events;

  private:
    bool initialized_ = false;
};

}  // namespace host
