// Whole headless runs of the game, driven as `busgame run --autopilot` drives them: the first
// run a new player sees (consent, the start-up over the served documents, two missions won,
// quit), online over the embedded server on 127.0.0.1 and offline; and missions back to back
// for 1, 10 and 60 minutes of game time after a minute's lead-in (consent, start-up, the first
// mission: untimed), which should cost the same per minute and end with the same heap in use
// whatever their length.
//
// Counters: game_s (game seconds played), x_real (game seconds per wall second of the run),
// ms_per_game_min, heap_MB (heap in use at the end of the run, the run still alive) and
// peak_MB (the process's peak resident memory so far).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/autopilot.h"
#include "app/desktop_run.h"
#include "app/run_driver.h"
#include "app/run_setup.h"
#include "platform/engine/engine.h"

namespace {

std::string fresh_dir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "busgame-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

double peak_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

double heap_mb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

void play(benchmark::State& state, bool online, int missions, double max_seconds,
          double lead_in = 0) {
    double game_seconds = 0;
    double wall_seconds = 0;
    double heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = fresh_dir();
        app::RunOptions options;
        options.data_dir = dir;
        options.assets_dir = BUSGAME_SOURCE_ASSETS;
        options.timeline = false;
        options.offline = !online;
        options.serve_config = online;  // the whole online start-up, over real HTTP
        auto run = std::make_unique<app::DesktopRun>(options);
        app::Autopilot autopilot(run->engine(), missions);
        autopilot.set_enabled(true);
        app::RunDriver driver(run->engine(), app::desktop_hooks(*run, autopilot));
        double game_before = 0;
        if (lead_in > 0) {
            run->start();
            driver.run_free(lead_in);
            game_before = run->engine().time();
        }
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        if (lead_in == 0) run->start();
        driver.run_free(lead_in + max_seconds);
        wall_seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        game_seconds = run->engine().time() - game_before;
        state.PauseTiming();
        heap = heap_mb();
        run.reset();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    const double per_run = wall_seconds / static_cast<double>(state.iterations());
    state.counters["game_s"] = game_seconds;
    state.counters["x_real"] = game_seconds / per_run;
    state.counters["ms_per_game_min"] = per_run * 1000.0 / (game_seconds / 60.0);
    state.counters["heap_MB"] = heap;
    state.counters["peak_MB"] = peak_mb();
}

void BM_FirstRun(benchmark::State& state) {
    play(state, state.range(0) != 0, 2, 900);
}
void BM_GameMinutes(benchmark::State& state) {
    play(state, true, 100000, 60.0 * static_cast<double>(state.range(0)), 60.0);
}

}  // namespace

// Argument 1: online over the embedded server; 0: offline.
BENCHMARK(BM_FirstRun)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GameMinutes)->Arg(1)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
