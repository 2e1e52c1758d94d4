#pragma once
// What the run driver relies on in a parsed run script, checked against the text it came from:
// the parser either returns commands or names the first bad line, and every command it hands on
// is one the grammar allows. Frame counts are whole and from 0 to kScriptMaxFrames; seconds of a
// wait, a hold or a limit from 0 to kScriptMaxSeconds; days are whole and signed, at most
// kScriptMaxDays either way; the two-word commands carry one of their two words, a date is a
// date, `ads` has its three words; every line number lies in the text, in order.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/script.h"
#include "platform/calendar_date.h"

namespace fuzz {

namespace detail {

inline bool whole_within(double n, double low, double high) {
    return std::isfinite(n) && n == std::floor(n) && n >= low && n <= high;
}

inline bool one_of(const std::string& text, const char* a, const char* b) {
    return text == a || text == b;
}

// "" or what is wrong with a command the parser accepted.
inline std::string command_breaks(const app::ScriptCommand& c) {
    using K = app::ScriptCommand::Kind;
    const bool seconds_ok =
        std::isfinite(c.number) && c.number >= 0 && c.number <= app::kScriptMaxSeconds;
    bool ok = true;
    switch (c.kind) {
        case K::Frames:
            ok = whole_within(c.number, 0, app::kScriptMaxFrames);
            break;
        case K::Seconds:
        case K::UntilScene:
        case K::UntilLog:
        case K::Hold:
            ok = seconds_ok;
            break;
        case K::Days:
            ok = whole_within(c.number, -app::kScriptMaxDays, app::kScriptMaxDays);
            break;
        case K::Autopilot:
            ok = c.number == 0 && one_of(c.text, "on", "off");
            break;
        case K::Network:
            ok = c.number == 0 && one_of(c.text, "online", "offline");
            break;
        case K::App:
            ok = c.number == 0 && one_of(c.text, "pause", "resume");
            break;
        case K::Dialog:
            ok = c.number == 0 && one_of(c.text, "ok", "cancel");
            break;
        case K::Date:
            ok = c.number == 0 && platform::CalendarDate::parse(c.text).has_value();
            break;
        case K::Press:
        case K::Key:
        case K::Screenshot:
        case K::Dump:
        case K::Ads:
        case K::Quit:
            ok = c.number == 0;
            break;
    }
    if (!ok) return "line " + std::to_string(c.line) + ": a value the grammar does not allow";
    if ((c.kind == K::Ads) != (c.args.size() == 3) || (c.kind != K::Ads && !c.args.empty()))
        return "line " + std::to_string(c.line) + ": wrong words for its command";
    return "";
}

}  // namespace detail

/// "" when `script`, parsed from `text`, keeps every promise above; else the first one broken.
inline std::string script_breaks(const std::string& text, const app::Script& script) {
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (script.error) {
        if (script.error->line < 1 || script.error->line > lines)
            return "the error's line " + std::to_string(script.error->line) + " is not in the text";
        if (script.error->message.empty()) return "the error says nothing";
    }
    int last_line = 0;
    for (const app::ScriptCommand& c : script.commands) {
        if (c.line <= last_line || c.line > lines)
            return "line " + std::to_string(c.line) + " is out of order or not in the text";
        last_line = c.line;
        if (std::string why = detail::command_breaks(c); !why.empty()) return why;
    }
    if (script.error && script.error->line <= last_line)
        return "the error's line comes before a command it returned";
    return "";
}

}  // namespace fuzz
