// Sessions of `adcfg simulate` played one after another in one process, as a
// worker plays them: 5-minute sessions on the default profile over the
// shipped documents. Counters: sessions_per_core_min (the goal is at least
// 200), x_real (session seconds per wall second), peak_MB (the process's peak
// resident memory so far).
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
    double played = 0, wall = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        const adcfg::Figures f =
            adcfg::run_session(plan, files, index, adcfg::session_seed(1, index), "a");
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        played += f.at("session.seconds");
        ++index;
    }
    fs::remove_all(scratch);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["sessions_per_core_min"] = static_cast<double>(index) * 60.0 / wall;
    state.counters["x_real"] = played / wall;
    state.counters["peak_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(BM_FiveMinuteSessions)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK_MAIN();
