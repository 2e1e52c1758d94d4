// The window module's entry: the front end's two ways into a run.
#include "app/window_play.h"
#include "cli/window_module.h"
#include "frontend/screenshot.h"

namespace {

std::function<std::string(const std::string&)> screenshot_hook(engine::Engine& engine) {
    return frontend::screenshot_hook(engine);
}

const cli::WindowModule kModule{cli::kWindowModuleVersion, &app::play_window, &screenshot_hook};

}  // namespace

extern "C" __attribute__((visibility("default"))) const cli::WindowModule* busgame_window_module() {
    return &kModule;
}
