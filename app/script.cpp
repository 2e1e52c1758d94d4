/*
 * Turns the text of a run script into a list of checked commands. Each line loses its comment, is
 * split into words, and is then matched on its first word, which decides how many arguments it
 * takes and how they are checked. Parsing stops at the first bad line; the commands before it stay
 * in the result beside the error, so a caller has to look at the error first. Nothing is run here.
 */
#include "app/script.h"

#include <cmath>
#include <sstream>

#include "host/ads/ad_network.h"
#include "platform/ads/ad_client.h"
#include "platform/calendar_date.h"

namespace app {
namespace {

// Splits a line into words; a word in double quotes may hold spaces.
std::optional<std::vector<std::string>> words_of(const std::string& line) {
    // A quote counts only at the start of a word: "a b" in quotes is one word and "" is an empty
    // one, while x"y z" splits into x"y and z". The carriage return is a separator, so lines
    // ending in CR LF read like the others.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // Nothing is returned for an unclosed quote, which keeps it apart from a blank line's
            // empty list.
            if (end == std::string::npos) return std::nullopt;
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = line.size();
            out.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

constexpr double kMaxFrames = kScriptMaxFrames;
constexpr double kMaxSeconds = kScriptMaxSeconds;
constexpr int kMaxDays = kScriptMaxDays;

// A plain decimal number from 0 to `max` (an exponent is fine; hexadecimal,
// "inf" and "nan" are not).
std::optional<double> number_of(const std::string& w, double max) {
    // This filter keeps out what std::stod would accept by itself: leading spaces, hexadecimal,
    // "inf" and "nan".
    if (w.empty() || w.find_first_not_of("0123456789.eE+-") != std::string::npos)
        return std::nullopt;
    // std::stod throws when there is no number at all ("e") or when it is too large for a double
    // ("1e999"); both end as a refusal.
    try {
        size_t used = 0;
        double v = std::stod(w, &used);
        // std::stod stops at the first character it can't use, so "1-2" reads as 1 with one
        // character used of three, and the length check refuses it.
        if (used != w.size() || !std::isfinite(v) || v < 0 || v > max) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<double> seconds_of(const std::string& w) {
    return number_of(w, kMaxSeconds);
}

std::string not_seconds(const std::string& w) {
    // The cast to long prints the limit as 1000000; std::to_string of a double would add six
    // decimals.
    return "not a number of seconds from 0 to " + std::to_string(long(kMaxSeconds)) + ": " + w;
}

// A signed whole number of days, at most a century either way.
std::optional<int> days_of(const std::string& w) {
    size_t i = w.size() > 0 && (w[0] == '+' || w[0] == '-') ? 1 : 0;
    // Refuses an empty word and a lone sign, which also makes reading w[0] at the end valid. Five
    // digits at most keep v within 99999, so the sum can't overflow before it is held against
    // kMaxDays.
    if (i == w.size() || w.size() - i > 5) return std::nullopt;
    int v = 0;
    for (size_t k = i; k < w.size(); ++k) {
        if (w[k] < '0' || w[k] > '9') return std::nullopt;
        v = v * 10 + (w[k] - '0');
    }
    if (v > kMaxDays) return std::nullopt;
    return w[0] == '-' ? -v : v;
}

// Strips a comment that is not inside quotes.
std::string without_comment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Each quote flips the state, so press "a#b" # note keeps the first # and is cut at the
        // second. After an unclosed quote no # cuts the line, and words_of() then reports the
        // quote.
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

// Seconds that until-scene and until-log get as their limit when the script gives none.
constexpr double kDefaultWaitLimit = 120;

// `ads NETWORK FORMAT fill|nofill|default` or `ads NETWORK rewarded complete|skip`:
// "" or why the line is not one.
std::string ads_command(const std::vector<std::string>& w) {
    // The verb is counted too: four words are "ads" and its three arguments.
    if (w.size() != 4) return "ads takes a network, a format and fill, nofill or default";
    if (!host::ads::network_from_token(w[1])) return "unknown ad network: " + w[1];
    if (!platform::ads::format_from_token(w[2])) return "unknown ad format: " + w[2];
    // Tested before the fill words, because the next check would refuse complete and skip even for
    // rewarded.
    if (w[3] == "complete" || w[3] == "skip")
        return w[2] == "rewarded" ? "" : w[3] + " steers rewarded videos only";
    if (w[3] != "fill" && w[3] != "nofill" && w[3] != "default")
        return "ads takes fill, nofill or default (complete or skip for rewarded)";
    return "";
}

}  // namespace

Script Script::parse(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    using K = ScriptCommand::Kind;
    // Returns a copy of the script as far as it got, with the current line number, so every check
    // below can leave with one return.
    auto fail = [&](std::string why) {
        script.error = ScriptError{line_no, std::move(why)};
        return script;
    };
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted as well, so an error's number matches the line in
        // the text.
        ++line_no;
        auto words = words_of(without_comment(raw));
        if (!words) return fail("unclosed quote");
        if (words->empty()) continue;
        const std::string& verb = (*words)[0];
        size_t argc = words->size() - 1;
        // Skips the verb, so arg(0) is the first argument. It checks no range: argc has to be
        // tested before it is called.
        auto arg = [&](size_t i) -> const std::string& { return (*words)[i + 1]; };
        // Quit is only a starting value; each branch that gets past its checks sets its own kind.
        ScriptCommand c{K::Quit, line_no, "", 0};
        if (verb == "frames" || verb == "seconds") {
            if (argc != 1) return fail(verb + " takes one number");
            if (verb == "frames") {
                auto n = number_of(arg(0), kMaxFrames);
                // Whole numbers only, though written freely: "1e3" is 1000 frames, "1.5" is
                // refused.
                if (!n || *n != std::floor(*n))
                    return fail("not a count from 0 to " + std::to_string(long(kMaxFrames)) + ": " +
                                arg(0));
                c.number = *n;
            } else {
                auto n = seconds_of(arg(0));
                if (!n) return fail(not_seconds(arg(0)));
                c.number = *n;
            }
            c.kind = verb == "frames" ? K::Frames : K::Seconds;
        } else if (verb == "until-scene" || verb == "until-log") {
            if (argc < 1 || argc > 2)
                return fail(verb + " takes a text and an optional limit in seconds");
            c.kind = verb == "until-scene" ? K::UntilScene : K::UntilLog;
            c.text = arg(0);
            c.number = kDefaultWaitLimit;
            if (argc == 2) {
                auto n = seconds_of(arg(1));
                if (!n) return fail(not_seconds(arg(1)));
                c.number = *n;
            }
        } else if (verb == "press" || verb == "key" || verb == "screenshot" || verb == "dump") {
            if (argc != 1) return fail(verb + " takes one argument");
            c.kind = verb == "press"        ? K::Press
                     : verb == "key"        ? K::Key
                     : verb == "screenshot" ? K::Screenshot
                                            : K::Dump;
            c.text = arg(0);
        } else if (verb == "hold") {
            if (argc != 2) return fail("hold takes a key and a number of seconds");
            auto n = seconds_of(arg(1));
            if (!n) return fail(not_seconds(arg(1)));
            c.kind = K::Hold;
            c.text = arg(0);
            c.number = *n;
        } else if (verb == "autopilot" || verb == "network" || verb == "dialog" || verb == "app") {
            const char* a = verb == "autopilot" ? "on"
                            : verb == "network" ? "online"
                            : verb == "app"     ? "pause"
                                                : "ok";
            const char* b = verb == "autopilot" ? "off"
                            : verb == "network" ? "offline"
                            : verb == "app"     ? "resume"
                                                : "cancel";
            // These four verbs share one form: a single word that must be one of the verb's pair,
            // a or b, in exactly that spelling.
            if (argc != 1 || (arg(0) != a && arg(0) != b))
                return fail(verb + " takes " + a + " or " + b);
            c.kind = verb == "autopilot" ? K::Autopilot
                     : verb == "network" ? K::Network
                     : verb == "app"     ? K::App
                                         : K::Dialog;
            c.text = arg(0);
        } else if (verb == "ads") {  // simulated ad networks
            if (auto why = ads_command(*words); !why.empty()) return fail(why);
            c.kind = K::Ads;
            // Leaves the verb out, so args holds network, format and how, in that order.
            c.args.assign(words->begin() + 1, words->end());
        } else if (verb == "date") {
            // The date is parsed only to check it; the command keeps the text as written.
            if (argc != 1 || !platform::CalendarDate::parse(arg(0)))
                return fail("date takes a date YYYY-MM-DD");
            c.kind = K::Date;
            c.text = arg(0);
        } else if (verb == "days") {
            // A wrong number of arguments becomes an empty result, so arg(0) is read only when it
            // exists and both mistakes share one message.
            auto n = argc == 1 ? days_of(arg(0)) : std::nullopt;
            if (!n) return fail("days takes a whole number of days, e.g. +1 or -2");
            c.kind = K::Days;
            c.number = *n;
        } else if (verb == "quit") {
            if (argc != 0) return fail("quit takes no argument");
            c.kind = K::Quit;
        } else {
            return fail("unknown command: " + verb);
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

}  // namespace app
