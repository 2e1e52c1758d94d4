#include "frontend/inspector.h"

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/painter.h"
#include "frontend/scene_walk.h"
#include "platform/engine/engine.h"

namespace frontend {
namespace {

constexpr int kLineSize = 16;
constexpr float kLineHeight = 22;

std::string format(const char* fmt, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

const char* renderer_name(const Painter& p) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(p.sdl(), &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace

void draw_inspector(Painter& painter, engine::Engine& engine, const InspectorFacts& f) {
    std::string scenes;
    for (const engine::Scene* s : scenes_in_draw_order(engine)) {
        if (!scenes.empty()) scenes += ", ";
        scenes += s->build_index() < 0 ? "keep-alive" : s->name();
    }
    std::vector<std::string> lines = {
        "scenes: " + (scenes.empty() ? std::string("none") : scenes),
        format("time scale %.2f   game %.2f s   real %.2f s   frame %ld", engine.time_scale(),
               engine.time(), engine.real_time(), engine.frame_count()),
        format("drawing %.0f frames a second with the %s renderer", f.frames_per_second,
               renderer_name(painter)),
        std::string("controls: ") + control_scheme_name(f.scheme) +
            (f.driving_visible ? ", driving canvas shown" : ", no driving canvas"),
        format("pointer %.0f, %.0f", f.pointer_x, f.pointer_y) +
            (f.pointer_button.empty() ? std::string() : " -> " + f.pointer_button),
        f.sound_on ? format("sounds playing: %zu", f.sounds) : std::string("sound off"),
    };
    const CanvasRect box{8, 8, 720, kLineHeight * lines.size() + 12};
    painter.fill_rect(box, SDL_Color{0, 0, 0, 170});
    for (size_t i = 0; i < lines.size(); ++i)
        painter.draw_text(lines[i],
                          {box.x + 10, box.y + 6 + kLineHeight * i, box.w - 20, kLineHeight},
                          kLineSize, TextAlign::Left, SDL_Color{230, 255, 230, 255}, false, false);
}

}  // namespace frontend
