// Sessions of `adcfg simulate` played one after another in one process, as a
// worker plays them: 5-minute sessions on the default profile over the
// shipped documents. Counters: sessions_per_core_min (sessions a core plays
// in a minute of its own time; the goal is at least 2,000), of_goal (that
// figure over the goal: 1 or more meets it), x_real (session seconds per wall
// second), peak_MB (the process's peak resident memory so far).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "host/build_settings_file.h"
#include "tools/adcfg/simulate_session.h"

namespace {

namespace fs = std::filesystem;
const std::string kAssets = BUSGAME_SOURCE_ASSETS;
constexpr double kGoalSessionsPerCoreMinute = 2000;

// The processor time this process has used, in seconds: a core-minute is a minute of it.
double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_FiveMinuteSessions(benchmark::State& state) {
    adcfg::SessionPlan plan;
    plan.assets_dir = kAssets;
    plan.settings = host::BuildSettingsFile::load(kAssets + "/settings.json");
    plan.profile = host::ads::AdProfile::load("default", kAssets + "/ads");
    plan.minutes = 5;
    plan.date = *platform::CalendarDate::parse("2026-03-02");
    const fs::path scratch =
        fs::path(adcfg::scratch_parent()) / ("simulate-bench-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    plan.scratch_dir = scratch.string();
    adcfg::ServedFiles files(kAssets + "/server", kAssets,
                             adcfg::served_documents({kAssets + "/server/config/BusSim_full.xml"},
                                                     false, plan.settings.config_passphrase));
    long index = 0;
    double played = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        const double cpu_began = cpu_seconds();
        const adcfg::Figures f =
            adcfg::run_session(plan, files, index, adcfg::session_seed(1, index), "a");
        cpu += cpu_seconds() - cpu_began;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        played += f.at("session.seconds");
        ++index;
    }
    fs::remove_all(scratch);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const double per_core_minute = static_cast<double>(index) * 60.0 / cpu;
    state.counters["sessions_per_core_min"] = per_core_minute;
    state.counters["of_goal"] = per_core_minute / kGoalSessionsPerCoreMinute;
    state.counters["x_real"] = played / wall;
    state.counters["peak_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(BM_FiveMinuteSessions)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK_MAIN();
