#include "tools/adcfg/serve_command.h"

#include <csignal>
#include <iostream>

#include "host/static_file_server.h"

namespace adcfg {

int run_serve(const ServeOptions& options) {
    // Blocked before the server threads start, so they inherit the mask and the
    // signals reach only the sigwait below.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    host::StaticFileServer server(options.root, options.port, options.site_info_for_missing,
                                  [](const std::string& line) { std::cerr << line << std::endl; });
    if (!server.start()) {
        std::cerr << "adcfg serve: " << server.error() << '\n';
        return 1;
    }
    std::cerr << "serving " << options.root << " on http://127.0.0.1:" << server.port() << "/"
              << std::endl;
    int received = 0;
    sigwait(&stop_signals, &received);
    server.stop();
    std::cerr << "stopped" << std::endl;
    return 0;
}

}  // namespace adcfg
