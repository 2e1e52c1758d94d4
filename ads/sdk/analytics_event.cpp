/*
 * Passes one event name to two analytics clients, the first only after its initialisation check.
 */
#include "ads/sdk/analytics_event.h"

#include "platform/engine/analytics_clients.h"

namespace ZebAdSdk {

void record_analytics_event(const std::string& name) {
    if (engine::FacebookSdk::is_initialized()) engine::FacebookSdk::log_app_event(name, 1.0f);
    engine::UsageAnalyticsSdk::log_event(name);
}

}  // namespace ZebAdSdk
