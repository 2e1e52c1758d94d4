#pragma once
#include <functional>
#include <string>

#include "app/run_options.h"

namespace engine {
class Engine;
}

namespace app {

/// Makes the `screenshot FILE` command's drawing for a run (the window build has one).
using ScreenshotFactory =
    std::function<std::function<std::string(const std::string& file)>(engine::Engine&)>;

/// What `busgame run` and `busgame play` take besides the run's set-up.
struct PlayOptions {
    RunOptions run;
    std::string script_file;
    bool autopilot = false;
    double max_seconds = 900;
    bool mute = false;
    ScreenshotFactory screenshots;  ///< empty: `screenshot` lines cannot be carried out
    ScreenshotFactory screen_dumps;  ///< the `dump FILE` command's; empty: it cannot be carried out
};

/// `busgame run`: plays headless; returns the process exit status.
int run_headless(const PlayOptions& options);
/// `busgame prefs`: prints every stored key with its type and value.
int print_prefs(const std::string& data_dir);

}  // namespace app
