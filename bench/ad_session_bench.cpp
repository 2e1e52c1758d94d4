// Ten minutes of a headless session with the ads on: the whole online
// start-up over real HTTP on 127.0.0.1, then the autopilot's missions, with
// the simulated networks on the default profile answering, showing and
// covering the game as the run goes. Reports how many times faster than real
// time the session runs (`speedup`, the goal is at least 1000), the ads shown
// and the real seconds they covered the game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/autopilot.h"
#include "app/desktop_run.h"
#include "app/run_driver.h"
#include "app/run_setup.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"

namespace {

constexpr double kSessionSeconds = 600;

std::string fresh_dir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "busgame-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void BM_TenMinuteSessionWithAds(benchmark::State& state) {
    double wall = 0, shows = 0, covered = 0, game = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::reset_run_state();
        const std::string dir = fresh_dir();
        app::RunOptions options;
        options.data_dir = dir;
        options.assets_dir = BUSGAME_SOURCE_ASSETS;
        options.timeline = false;
        options.serve_config = true;
        options.ad_profile = "default";
        auto run = std::make_unique<app::DesktopRun>(options);
        app::Autopilot autopilot(run->engine(), 1000);
        autopilot.set_enabled(true);
        app::RunDriver driver(run->engine(), app::desktop_hooks(*run, autopilot));
        // Real time the networks hold the game covered, counted as it passes.
        double covered_now = 0;
        auto& sim = run->ads().simulation();
        state.ResumeTiming();

        const auto began = std::chrono::steady_clock::now();
        run->start();
        while (run->engine().real_time() < kSessionSeconds) {
            const bool was_covered = run->ads().covering();
            driver.step();
            if (was_covered) covered_now += 1.0 / 60;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

        state.PauseTiming();
        shows = static_cast<double>(sim.stats().shows);
        covered = covered_now;
        game = run->engine().time();
        run.reset();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["speedup"] = kSessionSeconds * static_cast<double>(state.iterations()) / wall;
    state.counters["ad_shows"] = shows;
    state.counters["covered_s"] = covered;
    state.counters["game_s"] = game;
}

}  // namespace

BENCHMARK(BM_TenMinuteSessionWithAds)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
