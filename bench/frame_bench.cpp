// Time to draw one frame. Two screens: a synthetic busy mission (a few hundred
// world shapes with labels under a following camera, and a HUD of panels,
// buttons, texts, a slider and the parking ring) with the software renderer, and
// the game's own mission at 1280 x 720 with its town, traffic and pedestrians,
// driven by the autopilot, with the software renderer and with SDL's default one
// for a window (where there is a display). Reports the median and the worst frame;
// for the real mission also its 99th percentile, the game's own work (the
// engine's step, the UI draw list and the town layer's own work) at the median
// and its median share of the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "app/autopilot.h"
#include "app/desktop_run.h"
#include "app/run_driver.h"
#include "app/run_setup.h"
#include "app/script.h"
#include "frontend/offscreen_canvas.h"
#include "frontend/renderer.h"
#include "frontend/town_layer.h"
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

// The screen's renderer for the game's mission: SDL's software renderer on a picture in memory
// (the slowest path the game draws through), or the renderer SDL picks by default for a hidden
// window (where a display is: an accelerated one, turning the town's picture itself).
struct Screen2 {
    frontend::OffscreenCanvas* canvas = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<frontend::Renderer> renderer;
    std::unique_ptr<frontend::OffscreenCanvas> own;
    ~Screen2() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
    }
    frontend::Renderer& draw_with() { return own ? own->renderer() : *renderer; }
    void present() {
        if (sdl) SDL_RenderPresent(sdl);
    }
};

bool open_screen(Screen2& screen, bool software, std::string& why) {
    if (software) {
        screen.own = std::make_unique<frontend::OffscreenCanvas>();
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = "no display for the default renderer";
        return false;
    }
    screen.window = SDL_CreateWindow("frame bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     1280, 720, SDL_WINDOW_HIDDEN);
    if (screen.window) screen.sdl = SDL_CreateRenderer(screen.window, -1, 0);
    if (!screen.sdl) {
        why = "no default renderer";
        return false;
    }
    screen.renderer = std::make_unique<frontend::Renderer>(screen.sdl);
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

// The game's mission: the autopilot plays from the consent screen through the first
// mission into the second, past its pick-up stop, whose route turns a corner; then every
// iteration is one frame of it (15 seconds in all: the drive to the drop-off stop, the turn
// with the camera turning the town under it, traffic and pedestrians): the engine's step,
// then the picture. The game's own work is the step, the draw list and the town layer's
// own work (painting its pictures, and turning the copy where the renderer does not);
// each frame's share of it is taken, and the median share reported with the median
// frame, its 99th percentile and the worst.
void game_mission_frames(benchmark::State& state, bool software) {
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
            "until-log \"Level PLus ho raha hy\" 120\nseconds 28\n");
        Screen2 screen;
        std::string why;
        if (script.error || driver.run_script(script, 300)) {
            state.SkipWithError("the autopilot did not reach a mission");
        } else if (!open_screen(screen, software, why)) {
            state.SkipWithError(why.c_str());
        } else {
            frontend::Renderer& renderer = screen.draw_with();
            renderer.draw(run.engine());  // first picture: fonts and art loaded
            screen.present();
            const auto& town = renderer.world().town();
            std::vector<double> frame_ms, game_ms, share, step_ms, list_ms, town_ms;
            for (auto _ : state) {
                const double town_before = town.own_seconds();
                auto t0 = std::chrono::steady_clock::now();
                driver.step();
                auto t1 = std::chrono::steady_clock::now();
                frontend::UiTree list = frontend::collect_ui(run.engine());
                benchmark::DoNotOptimize(list.nodes.data());
                auto t2 = std::chrono::steady_clock::now();
                renderer.draw(run.engine());
                screen.present();
                auto t3 = std::chrono::steady_clock::now();
                using ms = std::chrono::duration<double, std::milli>;
                // The draw list is made again inside draw(); counted once, as the game's.
                const double frame = ms(t1 - t0).count() + ms(t3 - t2).count();
                const double game =
                    ms(t2 - t0).count() + 1000 * (town.own_seconds() - town_before);
                frame_ms.push_back(frame);
                step_ms.push_back(ms(t1 - t0).count());
                list_ms.push_back(ms(t2 - t1).count());
                town_ms.push_back(1000 * (town.own_seconds() - town_before));
                game_ms.push_back(game);
                share.push_back(frame > 0 ? 100 * game / frame : 0);
            }
            state.counters["median_ms"] = median(frame_ms);
            state.counters["p99_ms"] = percentile(frame_ms, 0.99);
            state.counters["worst_ms"] = percentile(frame_ms, 1.0);
            state.counters["game_work_ms"] = median(game_ms);
            state.counters["game_share_pct"] = median(share);
            state.counters["step_ms"] = median(step_ms);
            state.counters["list_ms"] = median(list_ms);
            state.counters["town_own_ms"] = median(town_ms);
            state.counters["town_paints"] = static_cast<double>(town.paints());
            using Copy = frontend::TownLayer::Copy;
            const double copies = static_cast<double>(
                town.copies(Copy::Renderer) + town.copies(Copy::Square) + town.copies(Copy::Turned));
            state.counters["turned_by_game_pct"] =
                copies > 0 ? 100 * static_cast<double>(town.copies(Copy::Turned)) / copies : 0;
            // Of a turned frame's pixels, the share turned afresh (the rest kept from before).
            state.counters["fresh_px_pct"] =
                town.copies(Copy::Turned) > 0
                    ? 100 * static_cast<double>(town.pixels_turned()) /
                          (static_cast<double>(town.copies(Copy::Turned)) * 1280 * 720)
                    : 0;
        }
    }
    std::filesystem::remove_all(pattern);
}

void BM_GameMissionFrame(benchmark::State& state) {
    game_mission_frames(state, true);
}
void BM_GameMissionFrameDefaultRenderer(benchmark::State& state) {
    game_mission_frames(state, false);
}

BENCHMARK(BM_DrawMissionFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawMissionFrameNewText)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameMissionFrame)->Unit(benchmark::kMillisecond)->Iterations(900);
BENCHMARK(BM_GameMissionFrameDefaultRenderer)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace

BENCHMARK_MAIN();
