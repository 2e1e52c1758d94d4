// What a frame of the game costs on the engine: a town-sized scene of about 300 components
// (mostly small every_frame behaviours) and 40 physics bodies, a dozen of them traffic cars
// driving round a block. Reports frames per second of wall time, and for a headless run of ten
// minutes of game time (36000 frames of 1/60 s) the wall time and the peak resident memory.
// A sweep over the number of pending delayed calls (1k to 100k, a sixtieth of them due in each
// frame) shows what a frame's delayed-call step costs as the queue grows.
//
// The ten-minute run also reports its physics floor: the time Box2D's own step took over the
// same world and frames (Box2D's profile of each step, summed), and the run's compute as a
// multiple of it. Everything above the floor is the engine's and the game code's.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_2d.h"
#include "platform/services.h"
#include "platform/vehicles/traffic_route.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// The kinds of small behaviour a scene is full of: counters, spinners, bobbing markers.
struct Counter : engine::Component {
    long ticks = 0;
    void every_frame() override { ++ticks; }
};
struct Spinner : engine::Component {
    void every_frame() override {
        Vec3 e = object().local_euler_angles();
        e.y += 90.0f * engine().delta_time();
        object().set_local_euler_angles(e);
    }
};
struct Bobber : engine::Component {
    float phase = 0;
    void every_frame() override {
        phase += engine().delta_time();
        Vec3 p = object().local_position();
        p.y = 0.5f + 0.5f * static_cast<float>(phase - static_cast<long>(phase));
        object().set_local_position(p);
    }
};

struct Town {
    int components = 0;
    int bodies = 0;
};

// 12 traffic cars (4 components each) on a 120 x 80 block, 20 static buildings and 8 trigger
// zones (one component each), and 224 small behaviours on 112 props: 300 components, 40 bodies.
Town build_town(engine::Scene& s) {
    Town town;
    for (int i = 0; i < 20; ++i) {
        GameObject& b = s.create("Building" + std::to_string(i));
        b.set_position({20.0f + (i % 5) * 18.0f, 0, 15.0f + (i / 5) * 15.0f});
        b.add_component<physics::BoxCollider>(Vec3{10, 6, 8});
    }
    for (int i = 0; i < 8; ++i) {
        GameObject& z = s.create("Stop" + std::to_string(i));
        z.set_tag("BusStop");
        z.set_position({i < 4 ? -4.0f : 124.0f, 0, 10.0f + (i % 4) * 20.0f});
        z.add_component<physics::BoxCollider>(Vec3{4, 2, 8}).set_trigger(true);
    }
    for (int i = 0; i < 112; ++i) {
        GameObject& prop = s.create("Prop" + std::to_string(i));
        prop.set_position(
            {static_cast<float>(i % 14) * 9.0f, 0, static_cast<float>(i / 14) * 11.0f});
        prop.add_component<Counter>();
        if (i % 2) {
            prop.add_component<Spinner>();
        } else {
            prop.add_component<Bobber>();
        }
    }
    town.components = 20 + 8 + 224;
    town.bodies = 28;
    return town;
}

// Sums Box2D's own timing of every step. It runs first in each step, when the profile still
// holds the previous step's figures; finish() adds the last one.
class PhysicsFloor : public physics::FixedStepListener {
  public:
    explicit PhysicsFloor(physics::PhysicsWorld2D& world) : world_(&world) {
        world.add_listener(*this, -1000);
    }
    ~PhysicsFloor() override {
        if (world_) world_->remove_listener(*this);
    }
    void fixed_step(float) override {
        if (counting_) ms_ += world_->box2d().GetProfile().step;
        counting_ = true;
    }
    void world_gone() override { world_ = nullptr; }
    double finish_seconds() {
        if (counting_ && world_) ms_ += world_->box2d().GetProfile().step;
        counting_ = false;
        return ms_ / 1000.0;
    }

  private:
    physics::PhysicsWorld2D* world_;
    double ms_ = 0;
    bool counting_ = false;
};

class TownRun {
  public:
    TownRun() : engine_(services_) {
        engine::reset_run_state();
        engine_.set_physics(std::make_unique<physics::PhysicsWorld2D>());
        engine_.register_scene(0, "Town", [this](engine::Scene& s) { town_ = build_town(s); });
        engine_.start(0);
        vehicles::TrafficRoute traffic;
        traffic.waypoints = {{0, 0, 0},    {0, 0, 40},   {0, 0, 80},  {60, 0, 80},
                             {120, 0, 80}, {120, 0, 40}, {120, 0, 0}, {60, 0, 0}};
        traffic.count = 12;
        traffic.target_speed = 8;
        cars_ = traffic.spawn(engine_);
        town_.components += 4 * static_cast<int>(cars_.size());
        town_.bodies += static_cast<int>(cars_.size());
        for (int i = 0; i < 60; ++i) engine_.frame(1.0 / 60);  // settle: bodies made, cars rolling
    }
    void frame() { engine_.frame(1.0 / 60); }
    const Town& town() const { return town_; }
    physics::PhysicsWorld2D& world() { return *physics::PhysicsWorld2D::installed(engine_); }

  private:
    platform::Services services_;
    engine::Engine engine_;
    Town town_;
    std::vector<GameObject*> cars_;
};

double peak_rss_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

void BM_TownFrame(benchmark::State& state) {
    TownRun run;
    for (auto _ : state) run.frame();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["components"] = run.town().components;
    state.counters["bodies"] = run.world().body_count();
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);

void BM_TenMinutesOfGameTime(benchmark::State& state) {
    constexpr int kFrames = 36000;  // 600 s at 60 frames per second
    double wall = 0;
    double floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<TownRun>();
        PhysicsFloor physics_floor(run->world());
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) run->frame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        floor += physics_floor.finish_seconds();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["wall_s"] = wall / runs;
    state.counters["frames_per_s"] = kFrames * runs / wall;
    state.counters["game_s_per_wall_s"] = 600.0 * runs / wall;
    state.counters["peak_rss_MiB"] = peak_rss_mib();
    state.counters["box2d_step_s"] = floor / runs;
    state.counters["x_physics_floor"] = floor > 0 ? wall / floor : 0;
}
// Repeating once per second of game time, staggered so that the same share comes due each frame.
struct Ticker : engine::Component {
    long ticks = 0;
    void Tick() { ++ticks; }
};

void BM_PendingDelayedCalls(benchmark::State& state) {
    constexpr int kOwners = 100;
    constexpr int kFramesPerSecond = 60;
    const auto pending = static_cast<int>(state.range(0));
    platform::Services services;
    engine::Engine engine(services);
    engine::reset_run_state();
    std::vector<Ticker*> tickers;
    engine.register_scene(0, "Timers", [&](engine::Scene& s) {
        for (int i = 0; i < kOwners; ++i)
            tickers.push_back(&s.create("Timer" + std::to_string(i)).add_component<Ticker>());
    });
    engine.start(0);
    for (int i = 0; i < pending; ++i) {
        // Mid-frame offsets keep each call clear of a frame boundary.
        const float first = (static_cast<float>(i % kFramesPerSecond) + 0.5f) / kFramesPerSecond;
        tickers[static_cast<size_t>(i % kOwners)]->invoke_repeating(&Ticker::Tick, first, 1.0f);
    }
    for (auto _ : state) engine.frame(1.0 / kFramesPerSecond);
    long ticks = 0;
    for (const Ticker* t : tickers) ticks += t->ticks;
    state.counters["pending"] = pending;
    state.counters["due_per_frame"] =
        static_cast<double>(ticks) / static_cast<double>(state.iterations());
    state.SetComplexityN(pending);
}
BENCHMARK(BM_PendingDelayedCalls)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK(BM_TenMinutesOfGameTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
