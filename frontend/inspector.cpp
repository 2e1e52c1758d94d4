/*
 * Builds the overlay as plain text lines first and draws them afterwards, so the text can be had
 * without a painter. draw_inspector fills in the renderer's name, inspector_lines describes the
 * run, and ad_inspector_lines adds the networks and the last mediation trace. The ad part works
 * from either of two sources: the simulation if there is one, otherwise the mediation registry.
 */
#include "frontend/inspector.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ads/mediation/ad_network_registry.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/xml.h"
#include "frontend/painter.h"
#include "frontend/scene_walk.h"
#include "host/ads/simulated_ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/services.h"

namespace frontend {
namespace {

constexpr int kLineSize = 16;
constexpr float kLineHeight = 21;
constexpr float kMaxWidth = 1000;

// Text beyond 255 characters is cut off by the buffer. The arguments go through C varargs, so they
// must match the format exactly, and a std::string has to be passed as c_str().
std::string format(const char* fmt, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

const char* renderer_name(const Painter& p) {
    SDL_RendererInfo info{};
    // SDL returns 0 on success. The name is checked as well, since building a std::string from a
    // null pointer is undefined.
    return SDL_GetRendererInfo(p.sdl(), &info) == 0 && info.name ? info.name : "unknown";
}

const char* yes_no(bool b) {
    return b ? "ready" : "-";
}

std::string readiness(host::ads::Network n, const host::ads::AdSimulation* sim) {
    using platform::ads::AdFormat;
    const char* token = host::ads::network_token(n);
    std::string line = format("  %-11s", token);
    // The simulation is asked about four formats by network and format. The registry branch below
    // has no native column and tells whether a banner is shown, not whether one is ready.
    if (sim) {
        for (AdFormat f :
             {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::Native})
            line += format("  %s %-6s", platform::ads::format_token(f), yes_no(sim->ready(n, f)));
        return line;
    }
    // Checked before entry is called, so a network missing from the registry gets a line of its
    // own instead of a lookup.
    if (!AdNetworkRegistry::has(token)) return line + "  not registered";
    const AdNetworkEntry& e = AdNetworkRegistry::entry(token);
    return line + format("  interstitial %-6s  rewarded %-6s  banner %s",
                         yes_no(e.interstitial_ready()), yes_no(e.rewarded_ready()),
                         e.banner_shown() ? "shown" : "-");
}

std::string trace_steps(const MediationTrace& t) {
    std::string s;
    for (const MediationTrace::Try& step : t.tries) {
        if (!s.empty()) s += ", ";
        // An empty token is printed as a pair of quotes, so that the try stays visible in the
        // list.
        s += step.token.empty() ? std::string("\"\"") : step.token;
        s += step.ready ? " ready" : " not ready";
        if (step.load_started) s += " (load started)";
    }
    // Tries that were counted but not kept in the list appear only as a number at the end.
    if (t.tries_dropped) s += format(" and %zu more", t.tries_dropped);
    return s.empty() ? std::string("none") : s;
}

}  // namespace

std::vector<std::string> ad_inspector_lines(const host::ads::AdSimulation* sim,
                                            const MediationTrace& t) {
    std::vector<std::string> lines = {
        std::string("configuration: ") + ZebAdSdk::xml_kind_name(ZebAdSdk::DocumentKind::expected),
        sim ? std::string("networks (simulated):")
            : std::string("networks (as mediation sees them):"),
    };
    for (host::ads::Network n : host::ads::networks()) lines.push_back(readiness(n, sim));
    // An empty call name means no trace has been recorded, so the lines about tries and stages are
    // left out.
    if (t.call.empty()) {
        lines.push_back("last mediation call: none yet");
        return lines;
    }
    lines.push_back("last mediation call: " + t.call +
                    (t.round_robin ? ", round robin" : ", order walk"));
    lines.push_back("  tried: " + trace_steps(t));
    std::string stages;
    // Stages are joined with single spaces: 1 and 3 become "1 3".
    for (int s : t.fallback_stages) stages += (stages.empty() ? "" : " ") + std::to_string(s);
    lines.push_back("  fallback stages: " + (stages.empty() ? std::string("none") : stages) +
                    "   shown: " + (t.shown.empty() ? std::string("nothing") : t.shown));
    return lines;
}

std::vector<std::string> inspector_lines(engine::Engine& engine, const InspectorFacts& f) {
    std::string scenes;
    for (const engine::Scene* s : scenes_in_draw_order(engine)) {
        if (!scenes.empty()) scenes += ", ";
        // A negative build index marks a scene that is listed as keep-alive instead of by its
        // name.
        scenes += s->build_index() < 0 ? "keep-alive" : s->name();
    }
    std::vector<std::string> lines = {
        "scenes: " + (scenes.empty() ? std::string("none") : scenes),
        format("time scale %.2f   game %.2f s   real %.2f s   frame %ld", engine.time_scale(),
               engine.time(), engine.real_time(), engine.frame_count()),
        format("drawing %.0f frames a second with the %s renderer", f.frames_per_second,
               f.renderer.c_str()),
        std::string("controls: ") + control_scheme_name(f.scheme) +
            (f.driving_visible ? ", driving canvas shown" : ", no driving canvas"),
        format("pointer %.0f, %.0f", f.pointer_x, f.pointer_y) +
            (f.pointer_button.empty() ? std::string() : " -> " + f.pointer_button),
        f.sound_on ? format("sounds playing: %zu", f.sounds) : std::string("sound off"),
    };
    // The pointer may be null, which selects the registry's view. The returned vector is a
    // temporary that lives until the loop ends, so its strings can be moved out.
    for (std::string& l : ad_inspector_lines(host::ads::simulation_behind(engine.services().ads),
                                             AdsMainManagerController::last_trace))
        lines.push_back(std::move(l));
    return lines;
}

void draw_inspector(Painter& painter, engine::Engine& engine, InspectorFacts facts) {
    // facts is a by-value copy, so setting the renderer here replaces whatever the caller put
    // there without changing the caller's object.
    facts.renderer = renderer_name(painter);
    const std::vector<std::string> lines = inspector_lines(engine, facts);
    // The height follows the number of lines, with 6 units of padding above and below: 15 lines
    // give 15 * 21 + 12 = 327.
    const CanvasRect box{8, 8, kMaxWidth, kLineHeight * lines.size() + 12};
    painter.fill_rect(box, SDL_Color{0, 0, 0, 170});
    for (size_t i = 0; i < lines.size(); ++i)
        painter.draw_text(lines[i],
                          {box.x + 10, box.y + 6 + kLineHeight * i, box.w - 20, kLineHeight},
                          kLineSize, TextAlign::Left, SDL_Color{230, 255, 230, 255}, false, false);
}

}  // namespace frontend
