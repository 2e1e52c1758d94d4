#include "host/recording_analytics.h"

#include <utility>

namespace host {

void RecordingFacebookClient::init(std::function<void()> on_done) {
    ++init_calls;
    // Set before the callback runs: the callback commonly asks is_initialized() and activates.
    initialized_ = true;
    if (on_done) on_done();
}

void RecordingFacebookClient::log_app_event(const std::string& name, float value) {
    record_call(app_events, AppEvent{name, value});
    ++app_event_count;
}

void RecordingUsageAnalytics::init(const std::string& key) {
    api_key = key;
    initialized_ = true;
}

void RecordingUsageAnalytics::log_event(const std::string& name) {
    record_call(events, name);
    ++event_count;
}

}  // namespace host
