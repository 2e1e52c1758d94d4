#include "frontend/screen_dump.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "host/ads/simulated_ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/services.h"

namespace frontend {
namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 100) / 100);
    return buf;
}

}  // namespace

std::string screen_dump_text(const ScreenLayout& layout) {
    std::string out;
    for (const ScreenElement& e : layout.elements) {
        const CanvasRect& r = e.rect;
        out += "{\"path\":" + quoted(e.path) + ",\"role\":\"" + role_name(e.role) +
               "\",\"rect\":[" + number(r.x) + "," + number(r.y) + "," + number(r.w) + "," +
               number(r.h) + "],\"pressable\":" + (e.pressable ? "true" : "false") +
               ",\"dimmed\":" + (e.dimmed ? "true" : "false") + "}\n";
    }
    for (const std::string& f : layout_faults(layout)) out += "{\"fault\":" + quoted(f) + "}\n";
    return out;
}

std::string write_screen_dump(engine::Engine& engine, const std::string& file) {
    const ScreenLayout layout =
        screen_layout(engine, host::ads::simulation_behind(engine.services().ads));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + file;
    out << screen_dump_text(layout);
    out.close();
    if (!out) return "cannot write " + file;
    return "";
}

}  // namespace frontend
