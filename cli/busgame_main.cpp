// busgame: the game. `run` plays headless, `play` in a window, `prefs` prints
// the stored settings.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/commands.h"
#include "cli/allocator_tuning.h"
#ifdef BUSGAME_HAS_WINDOW
#include <memory>

#include "app/window_play.h"
#include "cli/window_module.h"
#endif

namespace {

// CLI11 would take "nan", "inf" and negative values, and a run with such a
// limit never starts or never ends.
const CLI::Validator kRunSeconds(
    [](std::string& text) -> std::string {
        // strtod leaves end at the first character it could not read, which is how trailing text
        // gets noticed.
        char* end = nullptr;
        const double seconds = std::strtod(text.c_str(), &end);
        // "900" and "1e3" pass. "12x" leaves end at the x, "1e999" overflows to infinity, and "0"
        // and "-5" fail the last test. Empty text needs a test of its own, because end then equals
        // both ends of the string.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(seconds) ||
            seconds <= 0)
            return "must be a finite number of seconds above 0, not " + text;
        return "";
    },
    "SECONDS");

// Binds the options that `run` and `play` share. CLI11 keeps references to o and platform and
// writes them during the parse, so both must still exist then; main holds a separate pair for each
// subcommand.
void add_run_options(CLI::App& cmd, app::PlayOptions& o, std::string& platform) {
    cmd.add_option("--data-dir", o.run.data_dir,
                   "Persistent data folder (default under $XDG_DATA_HOME)");
    // Parsed as plain text and turned into the enum in main; the member check keeps any third name
    // from getting there.
    cmd.add_option("--platform", platform, "Platform the phone reports")
        ->check(CLI::IsMember({"android", "desktop"}));
    cmd.add_flag("--offline", o.run.offline, "Start without a network");
    cmd.add_option("--seed", o.run.seed, "Seed of every random draw, so a run replays exactly");
    cmd.add_option("--events", o.run.events_file, "Write the JSON-lines event log to this file");
    cmd.add_option("--script", o.script_file, "Carry out this run script");
    cmd.add_flag("--autopilot", o.autopilot, "Let the autopilot play");
    cmd.add_flag("--verbose", o.run.verbose,
                 "Print every event in the timeline, each debug-log line too (the default "
                 "timeline holds scenes, panels, ads, stored keys, dialogs and errors)");
    cmd.add_flag("--serve-config", o.run.serve_config,
                 "Serve the sample configuration documents on 127.0.0.1 for this run");
    // needs() looks its option up by name at once, so --serve-config has to be added before this
    // one. Giving --full-document alone is then a parse error.
    cmd.add_option("--full-document", o.run.full_document,
                   "Serve this document of the sample server's config folder as the full "
                   "configuration document (BusSim_full_roundrobin.xml: interstitials in round "
                   "robin)")
        ->needs("--serve-config");
    cmd.add_option("--ad-profile", o.run.ad_profile,
                   "The simulated ad networks' profile: default, all-fill, no-fill or a file");
    cmd.add_option("--max-seconds", o.max_seconds,
                   "Stop after this many seconds of (virtual) real time (default 900)")
        ->check(kRunSeconds);

    // The check below runs before this callback, so the same text has already parsed as a date
    // once.
    cmd.add_option_function<std::string>(
           "--date", [&o](const std::string& d) { o.run.date = platform::CalendarDate::parse(d); },
           "The phone's date, YYYY-MM-DD (default: this machine's)")
        ->check(CLI::Validator(
            [](std::string& d) {
                return platform::CalendarDate::parse(d) ? std::string()
                                                        : "not a date YYYY-MM-DD: " + d;
            },
            "YYYY-MM-DD"));
}

#ifdef BUSGAME_HAS_WINDOW
// The drawing code is opened only when a script takes its first picture (or reads
// the screen), so a run without them never loads the window's libraries.
using FileHook = std::function<std::string(const std::string&)>;
// `which` picks the table field to call, so one function serves both hooks. The returned function
// holds the engine by reference and must not outlive it.
FileHook lazy_hook(engine::Engine& engine, FileHook (*cli::WindowModule::*which)(engine::Engine&),
                   const char* what) {
    // Shared because copying a std::function copies its lambda: all copies then use the one hook
    // that the first successful call stored.
    auto hook = std::make_shared<FileHook>();
    return [&engine, hook, which, what](const std::string& file) -> std::string {
        // A failed load leaves the hook empty: the call returns the reason as text, and the next
        // call asks for the module again.
        if (!*hook) {
            std::string why;
            const cli::WindowModule* module = cli::load_window_module(&why);
            if (!module) return std::string("this build cannot ") + what + ": " + why;
            *hook = (module->*which)(engine);
        }
        return (*hook)(file);
    };
}
FileHook lazy_screenshot_hook(engine::Engine& engine) {
    return lazy_hook(engine, &cli::WindowModule::screenshot_hook, "draw screenshots");
}
FileHook lazy_screen_dump_hook(engine::Engine& engine) {
    return lazy_hook(engine, &cli::WindowModule::screen_dump_hook, "read the screen");
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // Must stay ahead of the App below, whose construction already allocates.
    cli::tune_allocator();
    CLI::App cli{
        "busgame: a city bus driving game.\n"
        "  busgame run    plays headless and prints the timeline\n"
        "  busgame play   plays in a window\n"
        "  busgame prefs  prints the stored settings"};
    // Exactly one subcommand is required, so a bare `busgame` is a parse error.
    cli.require_subcommand(1);

    app::PlayOptions run_opts;
    std::string run_platform = "android";
    CLI::App* run = cli.add_subcommand(
        "run",
        "Play headless on a virtual clock (60 frames per second, as fast as the processor "
        "allows) and print the readable timeline");
    add_run_options(*run, run_opts, run_platform);
    bool quiet = false;
    run->add_flag("--quiet", quiet, "Do not print the timeline");

    app::PlayOptions play_opts;
    std::string play_platform = "android";
    CLI::App* play = cli.add_subcommand("play", "Play in a window (1280 x 720, resizable)");
    add_run_options(*play, play_opts, play_platform);
    // The shared description does not fit a player at the keys, so `play` replaces it; the
    // option's check stays in force.
    play->get_option("--max-seconds")
        ->description(
            "Stop after this many seconds when a script or the autopilot drives (default 900); "
            "a player alone at the keys (no script, no autopilot) is never cut off");
    play->add_flag("--mute", play_opts.mute, "No sound");

    std::string prefs_dir;
    CLI::App* prefs = cli.add_subcommand("prefs", "Print every stored key with its type and value");
    prefs->add_option("--data-dir", prefs_dir, "Persistent data folder");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a "parse error" with status 0; every real one ends with 1.
        return cli.exit(e) == 0 ? 0 : 1;
    }

    auto platform_of = [](const std::string& p) {
        return p == "desktop" ? platform::RuntimePlatform::Desktop
                              : platform::RuntimePlatform::Android;
    };
#ifdef BUSGAME_HAS_WINDOW
    // Both option sets get the hooks, whichever subcommand runs. Assigning them loads nothing,
    // since the module is opened at a hook's first call.
    run_opts.screenshots = play_opts.screenshots = lazy_screenshot_hook;
    run_opts.screen_dumps = play_opts.screen_dumps = lazy_screen_dump_hook;
#endif
    // An App converts to true when its subcommand was given.
    if (*run) {
        run_opts.run.platform = platform_of(run_platform);
        run_opts.run.timeline = !quiet;
        return app::run_headless(run_opts);
    }
    if (*play) {
        play_opts.run.platform = platform_of(play_platform);
#ifdef BUSGAME_HAS_WINDOW
        std::string why;
        // Two ways lead past this block to the headless run: the module does not load, or it loads
        // and play_window reports kNoDisplay. Any other status ends the program here.
        if (const cli::WindowModule* window = cli::load_window_module(&why)) {
            int status = window->play_window(play_opts);
            if (status != app::kNoDisplay) return status;  // it said why in one line
        } else {
            std::fprintf(stderr,
                         "busgame: no window here (%s); playing headless with the autopilot "
                         "instead\n",
                         why.c_str());
        }
#else
        std::fprintf(
            stderr,
            "busgame: this build has no window; playing headless with the autopilot instead\n");
#endif
        // Forced on even without --autopilot, since a headless run has no player at the keys.
        play_opts.autopilot = true;
        return app::run_headless(play_opts);
    }
    if (*prefs) return app::print_prefs(prefs_dir);
    return 0;
}
