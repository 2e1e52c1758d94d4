/*
 * Carries out a headless play of the game and a listing of the settings store. The play either
 * follows a script, parsed before the run is built, or goes on freely, with one RunDriver behind
 * both and the autopilot reaching it through the hooks. Both functions turn a std::exception into
 * a line on stderr and status 1, so callers need no handler of their own for those.
 */
#include "app/commands.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/asset_paths.h"
#include "app/autopilot.h"
#include "app/desktop_run.h"
#include "app/run_driver.h"
#include "app/run_setup.h"
#include "host/sqlite_settings_store.h"

namespace app {

int run_headless(const PlayOptions& options) {
    try {
        Script script;
        // A script that fails to load ends the command with load_script's own status, before any
        // run is set up.
        if (!options.script_file.empty())
            if (int status = load_script(options.script_file, script)) return status;
        DesktopRun run(options.run);
        // Built even when it is switched off, because desktop_hooks takes one; while disabled, its
        // step() returns at once.
        Autopilot autopilot(run.engine());
        autopilot.set_enabled(options.autopilot);
        RunDriver::Hooks hooks = desktop_hooks(run, autopilot);
        // An empty factory would throw std::bad_function_call if called, so without one the hook
        // keeps what desktop_hooks gave it.
        if (options.screenshots) hooks.screenshot = options.screenshots(run.engine());
        if (options.screen_dumps) hooks.screen_dump = options.screen_dumps(run.engine());
        RunDriver driver(run.engine(), hooks);
        // Comes after the autopilot has added its event sink, so scene events raised during the
        // start reach it too.
        run.start();
        if (!options.script_file.empty()) {
            if (auto err = driver.run_script(script, options.max_seconds)) {
                // stdout is buffered and stderr is not, so flushing first keeps the run's output
                // ahead of the error when both go to the same place.
                std::fflush(stdout);
                std::fprintf(stderr, "%s:%d: %s\n", options.script_file.c_str(), err->line,
                             err->message.c_str());
                return 1;
            }
        } else {
            driver.run_free(options.max_seconds);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "busgame: %s\n", e.what());
        return 1;
    }
}

int print_prefs(const std::string& data_dir) {
    std::string dir = data_dir.empty() ? default_data_dir() : data_dir;
    auto path = std::filesystem::path(dir) / "settings.sqlite";
    // Tested first so that a missing store gets a message naming the folder.
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "busgame: no settings store in %s\n", dir.c_str());
        return 1;
    }
    try {
        // Only read: printing must work on a read-only folder and never change the store.
        host::SqliteSettingsStore store(path.string(), host::SqliteSettingsStore::Access::ReadOnly);
        for (const auto& entry : store.entries()) {
            // An int is tried first and the rest is taken as a string; a value that was neither
            // would make std::get throw and end the listing with status 1.
            if (const int* i = std::get_if<int>(&entry.value)) {
                std::printf("%s\tint\t%d\n", entry.key.c_str(), *i);
            } else {
                std::printf("%s\tstring\t%s\n", entry.key.c_str(),
                            std::get<std::string>(entry.value).c_str());
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "busgame: %s\n", e.what());
        return 1;
    }
}

}  // namespace app
