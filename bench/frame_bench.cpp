// Time to draw one frame of a busy mission screen with the software renderer
// (the slowest path the game draws through): a few hundred world shapes with
// labels under a following camera, and a HUD of panels, buttons, texts, a
// slider and the parking ring. Reports the median and the worst frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "frontend/offscreen_canvas.h"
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

BENCHMARK(BM_DrawMissionFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawMissionFrameNewText)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
