#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/calendar_date.h"
#include "platform/device.h"

namespace app {

/// How a run of the game is set up, from the command line or a test.
struct RunOptions {
    std::string data_dir;    ///< the persistent data folder (settings store, caches)
    std::string assets_dir;  ///< the shipped assets; empty = find them
    platform::RuntimePlatform platform = platform::RuntimePlatform::Android;
    bool offline = false;
    std::uint32_t seed = 1;
    std::string events_file;  ///< JSON-lines event log; empty = none
    bool serve_config = false;
    int serve_port = 8765;
    /// A document of the served config folder answered in place of the full document
    /// ("BusSim_full_roundrobin.xml"); empty = the full document itself.
    std::string full_document;
    bool timeline = true;  ///< print the readable timeline on standard output
    bool verbose = false;  ///< the timeline prints every event, each log line too
    /// The simulated ad networks' profile: a name of assets/ads/ or a file.
    std::string ad_profile = "default";
    std::optional<platform::CalendarDate> date;  ///< the phone's date; empty = this machine's
};

}  // namespace app
