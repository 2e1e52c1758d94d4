// Whole headless runs of the game: the first run a new player sees (the
// autopilot wins two missions and quits, about 250 s of game time once the
// start-up is in) and ten minutes of game time of missions back to back.
// Reports wall time per run and the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "app/autopilot.h"
#include "app/desktop_run.h"
#include "app/run_driver.h"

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

void play(benchmark::State& state, int missions, double max_seconds) {
    double game_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = fresh_dir();
        app::RunOptions options;
        options.data_dir = dir;
        options.assets_dir = BUSGAME_SOURCE_ASSETS;
        options.timeline = false;
        options.serve_config = true;  // the whole online start-up, over real HTTP on 127.0.0.1
        auto run = std::make_unique<app::DesktopRun>(options);
        app::Autopilot autopilot(run->engine(), missions);
        autopilot.set_enabled(true);
        app::RunDriver::Hooks hooks;
        hooks.before_frame = [&] { autopilot.step(); };
        app::RunDriver driver(run->engine(), hooks);
        state.ResumeTiming();
        run->start();
        driver.run_free(max_seconds);
        game_seconds = run->engine().time();
        state.PauseTiming();
        run.reset();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["game_s"] = game_seconds;
    state.counters["peak_MB"] = peak_mb();
}

void BM_FirstRun(benchmark::State& state) {
    play(state, 2, 900);
}
void BM_TenMinutesOfGameTime(benchmark::State& state) {
    play(state, 1000, 600);
}

}  // namespace

BENCHMARK(BM_FirstRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TenMinutesOfGameTime)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
