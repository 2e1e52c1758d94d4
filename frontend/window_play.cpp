// `busgame play`: the game in a window. The window opens first, so a machine
// without a display is told so before any part of the run is set up and the
// caller can fall back to a headless run.
#include "app/window_play.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/autopilot.h"
#include "app/desktop_run.h"
#include "app/run_driver.h"
#include "app/run_setup.h"
#include "frontend/play_session.h"
#include "frontend/screen_dump.h"
#include "frontend/screenshot.h"
#include "frontend/window.h"
#include "platform/engine/engine.h"

namespace app {

int play_window(const PlayOptions& options) {
    Script script;
    const bool scripted = !options.script_file.empty();
    if (scripted) {
        if (int status = app::load_script(options.script_file, script)) return status;
    }

    std::string why;
    std::unique_ptr<frontend::Window> window = frontend::Window::open("City Bus Driver", &why);
    if (!window) {
        std::fprintf(stderr,
                     "busgame: no window here (%s); playing headless with the autopilot instead\n",
                     why.c_str());
        return kNoDisplay;
    }
    try {
        DesktopRun run(options.run);
        const std::string& product = run.engine().services().settings.product_name;
        if (!product.empty()) window->set_title(product);
        Autopilot autopilot(run.engine());
        autopilot.set_enabled(options.autopilot);
        frontend::PlaySession session(*window, run.engine(), options.mute);

        // A script steps the engine through the run driver at its fixed frame
        // length, as headless; the window only paces it and takes the events.
        RunDriver::Hooks hooks = app::desktop_hooks(run, autopilot);
        hooks.before_frame = [&] {
            session.before_driver_frame();
            autopilot.step();
        };
        hooks.while_covered = [&] { session.covered_driver_frame(); };  // simulated ad networks
        hooks.screenshot = frontend::screenshot_hook(run.engine());
        hooks.screen_dump = [&run](const std::string& file) {
            return frontend::write_screen_dump(run.engine(), file);
        };
        RunDriver driver(run.engine(), hooks);
        run.start();

        if (scripted) {
            try {
                if (auto err = driver.run_script(script, options.max_seconds)) {
                    std::fflush(stdout);
                    std::fprintf(stderr, "%s:%d: %s\n", options.script_file.c_str(), err->line,
                                 err->message.c_str());
                    return 1;
                }
            } catch (const frontend::WindowClosed&) {
                return 0;
            }
            if (driver.quit_seen() || app::script_quits(script) ||
                driver.elapsed() >= options.max_seconds)
                return 0;
        }

        // After a script, or from the start, the player has the window. The time
        // limit guards runs a script or the autopilot drives; a player alone is
        // never cut off.
        const bool unattended = scripted || options.autopilot;
        session.set_ads_step([&run](double dt) { return run.ads().step(dt); });
        const auto started = std::chrono::steady_clock::now();
        while (session.run_frame([&] { autopilot.step(); })) {
            double played =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            if (unattended && driver.elapsed() + played >= options.max_seconds) break;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "busgame: %s\n", e.what());
        return 1;
    }
}

}  // namespace app
