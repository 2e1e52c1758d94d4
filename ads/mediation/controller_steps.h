#pragma once
// The three small steps every side of the mediation controller takes: a debug-log line, an
// analytics event to both clients, and the registry entry of a network token. The network
// adapters write their debug-log lines through the same `log`.
#include <string>
#include <string_view>

#include "ads/mediation/ad_network_registry.h"
#include "ads/sdk/analytics_event.h"
#include "platform/engine/runtime.h"

namespace mediation_steps {

inline void log(std::string text) {
    engine::Debug::Log(std::move(text));
}

inline void record(const std::string& name) {
    ZebAdSdk::record_analytics_event(name);
}

inline AdNetworkEntry& network(std::string_view token) {
    return AdNetworkRegistry::entry(token);
}

}  // namespace mediation_steps
