#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics.h"

namespace host {

/// How many of the latest calls a recorder keeps at the least. A run logs analytics for as long
/// as it plays, so the recorders keep a window and a count rather than everything; a test sees
/// every call it made as long as it makes fewer than this between looks.
inline constexpr std::size_t kRecordedCalls = 256;

/// Appends `item`, dropping the oldest kRecordedCalls when the list has grown to twice that:
/// the list never holds more than 2 * kRecordedCalls, and each call costs O(1) on average.
template <class T>
void record_call(std::vector<T>& list, T item) {
    if (list.size() >= 2 * kRecordedCalls)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kRecordedCalls));
    list.push_back(std::move(item));
}

/// A Facebook client that talks to no one: initialisation succeeds at once and the latest calls
/// are kept for inspection.
class RecordingFacebookClient final : public platform::FacebookClient {
  public:
    struct AppEvent {
        std::string name;
        float value = 0.0f;
        bool operator==(const AppEvent&) const = default;
    };

    /// True once init() has been called.
    bool is_initialized() const override { return initialized_; }
    /// Recorded in `app_id`.
    void set_first_app_id(const std::string& id) override { app_id = id; }
    /// Marks the client initialised and runs `on_done` before returning (if it is set).
    void init(std::function<void()> on_done) override;
    /// Counted in `activations`.
    void activate_app() override { ++activations; }
    /// Recorded in `app_events` and counted in `app_event_count`.
    void log_app_event(const std::string& name, float value) override;

    /// The application identifier the library was set to start with; empty until set.
    std::string app_id;
    /// How many times init() was called.
    int init_calls = 0;
    /// How many times activate_app() was called.
    int activations = 0;
    /// The latest app events logged, in order: at least the last kRecordedCalls.
    std::vector<AppEvent> app_events;
    /// Every app event ever logged, dropped ones included.
    long app_event_count = 0;

  private:
    bool initialized_ = false;
};

/// A usage-analytics client that records the latest events instead of sending.
class RecordingUsageAnalytics final : public platform::UsageAnalytics {
  public:
    /// Keeps `api_key` in `api_key` and marks the client initialised.
    void init(const std::string& api_key) override;
    /// Recorded in `events` and counted in `event_count`, whether or not init() was called first.
    void log_event(const std::string& name) override;

    /// True once init() has been called.
    bool initialized() const { return initialized_; }

    /// The key of the last init() call.
    std::string api_key;
    /// The latest events logged, in order: at least the last kRecordedCalls.
    std::vector<std::string> events;
    /// Every event ever logged, dropped ones included.
    long event_count = 0;

  private:
    bool initialized_ = false;
};

}  // namespace host
