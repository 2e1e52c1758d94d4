/*
 * Prints a run's JSON events as timed lines of plain text. Each event is first filtered, unless
 * the timeline is verbose, then formatted, and an empty result is dropped. Log lines that differ
 * only in their numbers, and identical ad lines, are folded: the first is printed at once, later
 * ones are only counted. The count waits in the members until a printable event of another shape
 * arrives or flush() is called.
 */
#include "app/timeline.h"

#include <algorithm>
#include <cctype>

#include "ads/mediation/ads_main_manager_controller.h"

namespace app {
namespace {
// A missing key gives "", and a value that is not a string gives its JSON text, so 5 becomes "5"
// and true becomes "true". Callers can thus join fields without checking them.
std::string str(const nlohmann::json& e, const char* key) {
    auto it = e.find(key);
    if (it == e.end()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// A log line with its numbers taken out.
std::string shape_of(const std::string& text) {
    std::string s;
    // The cast matters because std::isdigit is undefined for negative char values, which bytes
    // beyond ASCII can be. Dots and minus signs go too, so "x -1.5" and "x 20" share the shape "x
    // ".
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-') s += c;
    return s;
}
// Screens and panels: objects near the top of a scene, or named as panels.
bool is_panel(const std::string& path) {
    size_t depth = static_cast<size_t>(std::count(path.begin(), path.end(), '/'));
    // Depth is the number of slashes: "World/Shop" passes whatever its name, "Canvas/Main/Shop"
    // has two and must pass by its last part.
    if (depth <= 1) return true;
    std::string name = path.substr(path.rfind('/') + 1);
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("panel") != std::string::npos || lower.find("penal") != std::string::npos ||
           lower.find("screen") != std::string::npos;
}

// "ad       admob interstitial shown (selection)", "... failed: No fill".
std::string ad_line(const nlohmann::json& e) {
    const std::string op = str(e, "op");
    std::string what;
    if (op == "load")
        what = "load asked";
    else if (op == "loaded")
        what = "loaded";
    else if (op == "failed")
        what =
            "failed: " + (e.contains("error") ? str(e, "error") : std::string("no reason given"));
    else if (op == "show")
        what = "shown";
    else if (op == "clicked")
        what = "clicked";
    else if (op == "reward")
        what = "reward earned";
    else if (op == "closed")
        what = e.contains("outcome") ? "closed, " + str(e, "outcome") : "closed";
    else
        what = op.empty() ? std::string("(no op)") : op;
    std::string line = "ad       " + str(e, "network") + " " + str(e, "format") + " " + what;
    // The placement is named only when it is a whole number; otherwise the line ends without it.
    if (auto p = e.find("placement"); p != e.end() && p->is_number_integer())
        line += " (" + placement_id::name(p->get<int>()) + ")";
    return line;
}

// The debug-log lines a newcomer needs among the many the game writes for its maker: a step that
// crashed, and the phone's own dialog, which stops the game until it is answered.
bool log_line_for_newcomers(const std::string& text) {
    return text.starts_with("Exception in ") || text.starts_with("Coroutine couldn't be started") ||
           text.starts_with("native dialog ");
}

}  // namespace

// Of the debug log only a few known openings pass, and of the requests only those that did not end
// "ok". Any kind not named here passes, so a new kind of event shows up by default.
bool Timeline::for_newcomers(const nlohmann::json& e) {
    const std::string kind = str(e, "kind");
    if (kind == "log") return log_line_for_newcomers(str(e, "text"));
    if (kind == "request") return str(e, "outcome") != "ok";
    return kind != "sdk_log" && kind != "analytics" && kind != "time_scale" && kind != "collision";
}

std::string Timeline::format(const nlohmann::json& e) {
    std::string kind = str(e, "kind");
    if (kind == "log") return "log      " + str(e, "text");
    if (kind == "sdk_log") return "sdk      " + str(e, "text");
    if (kind == "scene") {
        std::string op = str(e, "op");
        return "scene    " + (op == "load" ? std::string("load") : op) + " " + str(e, "name") +
               " (" + str(e, "index") + ")";
    }
    // The empty string tells the caller to print nothing, so deeper objects stay out even in
    // verbose mode.
    if (kind == "object" && !is_panel(str(e, "path"))) return "";
    if (kind == "object")
        return std::string(e.value("active", false) ? "show     " : "hide     ") + str(e, "path");
    if (kind == "store") {
        // This one key is shown as money; other stored values appear as key = value.
        if (str(e, "key") == "TotalEarning") return "coins    $ " + str(e, "value");
        return "store    " + str(e, "key") + " = " + str(e, "value");
    }
    if (kind == "url") return "open     " + str(e, "url");
    if (kind == "ad") return ad_line(e);
    if (kind == "request") {
        std::string line = "request  " + str(e, "url") + " ";
        return line +
               (str(e, "outcome") == "ok" ? "ok " + str(e, "status") : "error: " + str(e, "error"));
    }
    if (kind == "analytics") return "event    " + str(e, "sink") + " \"" + str(e, "name") + "\"";
    if (kind == "time_scale") return "time     scale " + str(e, "value");
    if (kind == "quit") return "quit";
    if (kind == "collision") return "hit      " + str(e, "object") + " <-> " + str(e, "other");
    // An unknown kind is printed with its whole JSON, so it isn't lost.
    return kind + " " + e.dump();
}

void Timeline::operator()(const nlohmann::json& e) {
    // Events dropped here or by the empty line below leave the fold untouched, so they don't break
    // up a run of repeats.
    if (!verbose_ && !for_newcomers(e)) return;
    std::string line = format(e);
    if (line.empty()) return;
    double t = e.value("t", 0.0);
    std::string kind = str(e, "kind");
    // Log lines fold by their shape; an ad line only when it repeats as it is
    // (a network failing its loads over and over).
    std::string shape = kind == "log" || kind == "sdk_log" ? shape_of(line)
                        : kind == "ad"                     ? line
                                                           : "";
    // An empty shape never folds, which keeps scenes, clicks on links and the like one line each.
    // For the logs "hp 9", "hp 8", "hp 7" the first is printed and the other two are counted.
    if (!shape.empty() && shape == last_shape_) {
        ++repeats_;
        last_line_ = line;
        last_t_ = t;
        return;
    }
    // Has to come before the new shape is stored, since flush() clears it, and before the print,
    // so the count stands above the new line.
    flush();
    last_shape_ = shape;
    print(t, line);
}

void Timeline::flush() {
    if (repeats_ > 0) {
        // Shows the latest repeat with its own time, and that line is part of the count: after "hp
        // 9", "hp 8", "hp 7" it prints "hp 7" with "and 2 more like it".
        print(last_t_, last_line_ + "   (and " + std::to_string(repeats_) + " more like it)");
    }
    repeats_ = 0;
    // Forgetting the shape makes the next line print in full even if it matches the last one.
    last_shape_.clear();
}

void Timeline::print(double t, const std::string& text) {
    std::fprintf(out_, "[%8.2fs] %s\n", t, text.c_str());
}

}  // namespace app
