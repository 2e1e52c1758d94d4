#pragma once
// The services of a phone that keeps nothing: a settings store in memory, a
// simulated device and recording analytics clients, for tools and benchmarks
// that run the SDK without a data folder or a network.
#include "host/recording_analytics.h"
#include "host/simulated_device.h"
#include "host/sqlite_settings_store.h"
#include "platform/services.h"

namespace host {

struct MemoryPhone {
    explicit MemoryPhone(const platform::BuildSettings& settings) : device(settings) {
        services.store = &store;
        services.device = &device;
        services.facebook = &facebook;
        services.usage = &usage;
        services.settings = settings;
    }
    MemoryPhone(const MemoryPhone&) = delete;
    MemoryPhone& operator=(const MemoryPhone&) = delete;

    SqliteSettingsStore store{":memory:"};
    SimulatedDevice device;
    RecordingFacebookClient facebook;
    RecordingUsageAnalytics usage;
    /// Points at the members above; no web or files.
    platform::Services services;
};

}  // namespace host
