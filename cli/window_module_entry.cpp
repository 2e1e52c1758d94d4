// The window module's entry: the front end's ways into a run.
#include "app/window_play.h"
#include "cli/window_module.h"
#include "frontend/screen_dump.h"
#include "frontend/screenshot.h"

namespace {

std::function<std::string(const std::string&)> screenshot_hook(engine::Engine& engine) {
    return frontend::screenshot_hook(engine);
}

std::function<std::string(const std::string&)> screen_dump_hook(engine::Engine& engine) {
    // The hook keeps a reference, so the engine must outlive it.
    return [&engine](const std::string& file) { return frontend::write_screen_dump(engine, file); };
}

// Filled by position, so the order must follow the fields of WindowModule.
const cli::WindowModule kModule{cli::kWindowModuleVersion, &app::play_window, &screenshot_hook,
                                &screen_dump_hook};

}  // namespace

// C linkage keeps the name unmangled, so a lookup by kWindowModuleEntry finds it; rename both
// together.
extern "C" __attribute__((visibility("default"))) const cli::WindowModule* busgame_window_module() {
    return &kModule;
}
