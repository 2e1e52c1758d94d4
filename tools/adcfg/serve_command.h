#pragma once
#include <string>

namespace adcfg {

/// What `adcfg serve` serves.
struct ServeOptions {
    std::string root;
    int port = 8765;
    bool site_info_for_missing = false;
};

/// Serves `root` on 127.0.0.1 until SIGINT or SIGTERM; each request is logged on
/// stderr. Returns 0 after a clean stop, 1 when the server cannot start.
int run_serve(const ServeOptions& options);

}  // namespace adcfg
