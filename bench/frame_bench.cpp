// Time to draw one frame with the software renderer (the slowest path the game
// draws through). Two screens: a synthetic busy mission (a few hundred world
// shapes with labels under a following camera, and a HUD of panels, buttons,
// texts, a slider and the parking ring), and the game's own mission at 1280 x
// 720 with its town, traffic and pedestrians, driven by the autopilot. Reports
// the median and the worst frame; for the real mission also the game's own work
// (the engine's step and the UI draw list) and its share of the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/desktop_run.h"
#include "app/run_driver.h"
#include "app/run_setup.h"
#include "app/script.h"
#include "frontend/offscreen_canvas.h"
#include "frontend/ui_tree.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"
#include "platform/engine/ui.h"
#include "platform/engine/view.h"
#include "platform/services.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::WorldShape;

engine::GameObject& element(GameObject& parent, const std::string& name, float x, float y, float w,
                            float h) {
    GameObject& o = parent.create_child(name);
    o.add_component<engine::RectTransform>(x, y, w, h);
    return o;
}

struct Screen {
    engine::Text* timer = nullptr;
    engine::Image* ring = nullptr;
};

void build_mission(engine::Scene& s, Screen& screen) {
    GameObject& cam = s.create("Camera");
    cam.set_tag("MainCamera");
    cam.set_euler_angles({0, 30, 0});
    cam.add_component<engine::Camera>().half_height = 40;
    // 300 shapes: road tiles, markings, bays with names, people and cars, spread
    // over twice the view so culling has work too.
    for (int i = 0; i < 300; ++i) {
        GameObject& o = s.create("Thing" + std::to_string(i));
        o.set_position(
            {static_cast<float>((i * 37) % 160 - 80), 0, static_cast<float>((i * 53) % 160 - 80)});
        o.set_euler_angles({0, static_cast<float>(i * 17 % 360), 0});
        WorldShape::Kind kind = i % 3 == 0   ? WorldShape::Kind::Box
                                : i % 3 == 1 ? WorldShape::Kind::Circle
                                             : WorldShape::Kind::Ring;
        auto& shape = o.add_component<WorldShape>(
            kind, 2 + i % 5, 4 + i % 7, Color{0.2f + (i % 7) * 0.1f, 0.5f, 0.3f, 1}, i % 9);
        if (i % 10 == 0) shape.label = "Bay " + std::to_string(i / 10);
    }
    GameObject& canvas = s.create("Drive_Canvas");
    canvas.set_tag(engine::kDrivingCanvasTag);
    canvas.add_component<engine::RectTransform>(0, 0, 1280, 720);
    for (int i = 0; i < 40; ++i) {
        GameObject& panel = element(canvas, "Panel" + std::to_string(i), (i % 8) * 160.0f,
                                    (i / 8) * 40.0f, 150, 36);
        panel.add_component<engine::Image>(Color{0.1f, 0.14f, 0.22f, 0.92f});
        GameObject& b = element(panel, "Button", 4, 4, 70, 28);
        b.add_component<engine::Image>(Color{0.95f, 0.62f, 0.12f, 1});
        b.add_component<engine::Button>().interactable = i % 4 != 0;
        element(b, "Caption", 0, 0, 70, 28)
            .add_component<engine::Text>("Go " + std::to_string(i), 16);
        element(panel, "Value", 80, 4, 66, 28)
            .add_component<engine::Text>(std::to_string(i * 25), 16);
    }
    screen.timer =
        &element(canvas, "Timer", 540, 620, 200, 60).add_component<engine::Text>("01:00", 40);
    screen.ring = &element(canvas, "Ring", 560, 280, 160, 160)
                       .add_component<engine::Image>(Color{0.35f, 0.95f, 0.45f, 0.9f});
    screen.ring->fill = engine::Image::Fill::Radial;
    element(canvas, "Damage", 40, 660, 300, 30).add_component<engine::Slider>(0, 100, 35);
}

void report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}

// `changing_text`: the timer shows a new string every frame, so one text is
// rendered afresh each time (as a countdown does once a second).
void draw_frames(benchmark::State& state, bool changing_text) {
    engine::reset_run_state();
    platform::Services services;
    engine::Engine e(services);
    Screen screen;
    e.register_scene(0, "Gameplay", [&](engine::Scene& s) { build_mission(s, screen); });
    e.start(0);
    frontend::OffscreenCanvas canvas;
    canvas.renderer().draw(e);  // fonts opened, texts rendered once

    std::vector<double> ms;
    int n = 0;
    for (auto _ : state) {
        ++n;
        screen.ring->set_fill_amount((n % 100) / 100.0f);
        if (changing_text) screen.timer->text = std::to_string(n);
        auto t0 = std::chrono::steady_clock::now();
        canvas.renderer().draw(e);
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    report(state, ms);
}

void BM_DrawMissionFrame(benchmark::State& state) {
    draw_frames(state, false);
}
void BM_DrawMissionFrameNewText(benchmark::State& state) {
    draw_frames(state, true);
}

// The game's mission: the autopilot plays from the consent screen through the first
// mission into the second, whose route turns a corner; then every iteration is one
// frame of it (15 seconds in all: the drive to the drop-off stop, the turn with the
// camera turning the town under it, traffic and pedestrians): the engine's step,
// then the picture.
void BM_GameMissionFrame(benchmark::State& state) {
    engine::reset_run_state();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "busgame-frame-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    app::RunOptions options;
    options.data_dir = pattern;
    options.assets_dir = BUSGAME_SOURCE_ASSETS;
    options.timeline = false;
    options.offline = true;
    // No network fills: a full-screen ad would stand in front of the town.
    options.ad_profile = "no-fill";
    {
        app::DesktopRun run(options);
        app::Autopilot autopilot(run.engine(), 100);
        app::RunDriver driver(run.engine(), app::desktop_hooks(run, autopilot));
        run.start();
        app::Script script = app::Script::parse(
            "until-scene Consent 5\nautopilot on\nuntil-scene Gameplay 120\n"
            "until-log \"Level PLus ho raha hy\" 120\nseconds 18\n");
        if (script.error || driver.run_script(script, 300)) {
            state.SkipWithError("the autopilot did not reach a mission");
        } else {
            frontend::OffscreenCanvas canvas;
            canvas.renderer().draw(run.engine());  // first picture: fonts and art loaded
            std::vector<double> frame_ms;
            double game_ms = 0, total_ms = 0;
            for (auto _ : state) {
                auto t0 = std::chrono::steady_clock::now();
                driver.step();
                auto t1 = std::chrono::steady_clock::now();
                frontend::UiTree list = frontend::collect_ui(run.engine());
                benchmark::DoNotOptimize(list.nodes.data());
                auto t2 = std::chrono::steady_clock::now();
                canvas.renderer().draw(run.engine());
                auto t3 = std::chrono::steady_clock::now();
                using ms = std::chrono::duration<double, std::milli>;
                // The draw list is made again inside draw(); counted once, as the game's.
                frame_ms.push_back(ms(t1 - t0).count() + ms(t3 - t2).count());
                game_ms += ms(t2 - t0).count();
                total_ms += ms(t1 - t0).count() + ms(t3 - t2).count();
            }
            report(state, frame_ms);
            state.counters["game_work_ms"] = game_ms / static_cast<double>(state.iterations());
            state.counters["game_share_pct"] = total_ms > 0 ? 100 * game_ms / total_ms : 0;
            state.counters["town_paints"] =
                static_cast<double>(canvas.renderer().world().town().paints());
        }
    }
    std::filesystem::remove_all(pattern);
}

BENCHMARK(BM_DrawMissionFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawMissionFrameNewText)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameMissionFrame)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace

BENCHMARK_MAIN();
