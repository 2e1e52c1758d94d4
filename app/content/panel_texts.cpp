/*
 * Turns the JSON file of panel texts into one PanelTexts and puts numbers into the templates among
 * them. load_panel_texts parses the file once, then opens a Section for each panel, which checks
 * every text as it is read, so the first missing or wrong one throws and no half-filled result
 * comes back. The texts go straight into the braced lists that fill the structs by position. fill
 * stands apart from loading: it replaces the {name} places whose presence Section::with has
 * checked.
 */
#include "app/content/panel_texts.h"

#include "app/content/json_reader.h"

namespace app::content {
namespace {

using json_read::json;
using json_read::Reader;

// One panel's object of the file: its texts read with the panel named in every error.
struct Section {
    // Its place is the file and the panel joined, so an error reads like: panels.json: splash:
    // missing "title".
    Reader r;
    // Refers into the caller's document, so a Section must not outlive the json it was made from.
    const json& j;

    // The panel is looked up through the file's own reader, so a missing panel is reported against
    // the file, before the body runs.
    Section(const Reader& file, const json& doc, const char* name)
        : r{file.where + ": " + name}, j(file.at(doc, name)) {
        // Without this check a panel given as a list would be reported as lacking its first text,
        // because Reader::at treats a non-object as a missing key.
        if (!j.is_object()) throw ContentError(r.where + " is not an object");
    }
    std::string operator()(const char* key) const { return r.text(j, key); }
    // A text that a number goes into: without its place the number would be lost.
    std::string with(const char* key, std::initializer_list<const char*> places) const {
        std::string t = r.text(j, key);
        // The place must match exactly, braces and case included. For "today" with the places day
        // and coins, the text "Day {day}" throws because {coins} is not in it.
        for (const char* p : places)
            if (t.find(std::string("{") + p + "}") == std::string::npos)
                throw ContentError(r.where + ": \"" + key + "\" has no {" + p + "}");
        return t;
    }
    // A list of texts; `count` when the screen has exactly that many places for them.
    std::vector<std::string> list(const char* key, size_t count = 0) const {
        const json& v = r.at(j, key);
        // A count of 0 switches off only the size check: an empty list is refused either way. With
        // a count of 4, three captions or five throw.
        if (!v.is_array() || v.empty() || (count && v.size() != count))
            throw ContentError(r.where + ": \"" + key + "\" is not a list of " +
                               (count ? std::to_string(count) + " texts" : "texts"));
        std::vector<std::string> out;
        for (const json& e : v) {
            if (!e.is_string()) throw ContentError(r.where + ": \"" + key + "\" holds a non-text");
            out.push_back(e.get<std::string>());
        }
        return out;
    }
    // Passing N to list guarantees exactly N entries, so the copy below stays in range and leaves
    // no caption empty.
    template <size_t N>
    std::array<std::string, N> options(const char* key) const {
        const std::vector<std::string> v = list(key, N);
        std::array<std::string, N> out;
        for (size_t i = 0; i < N; ++i) out[i] = v[i];
        return out;
    }
};

// The order question, yes, no follows the fields of DialogTexts, which the braces fill by
// position.
DialogTexts dialog(const Section& s) {
    return {s("question"), s("yes"), s("no")};
}

}  // namespace

// Each struct is filled by position, so the keys must stay in the order its fields are declared.
// The fields are mostly plain strings: two swapped keys would still compile and put the wrong
// words on a button. A new text needs its field and its key at the same position. Braced lists are
// evaluated left to right, so the first faulty text in that order is the one reported.
PanelTexts load_panel_texts(const std::string& path) {
    const json doc = json_read::read_json(path);
    const Reader file{path};
    PanelTexts t;
    {
        const Section s(file, doc, "splash");
        t.splash = {s("title"), s("loading")};
    }
    t.house_ad = {Section(file, doc, "house_ad")("sponsored")};
    {
        const Section s(file, doc, "main_menu");
        t.main_menu = {s("title"),      s("subtitle"), s("play"), s("settings"),     s("shop"),
                       s("more_games"), s("rate_us"),  s("exit"), s("daily_reward"), s("privacy")};
    }
    {
        const Section s(file, doc, "settings");
        t.settings = {s("title"),
                      s("sound"),
                      s("music"),
                      s("controls"),
                      s("ok"),
                      s("cancel"),
                      s.options<2>("sound_options"),
                      s.options<2>("music_options"),
                      s.options<4>("control_options")};
    }
    t.back_dialog = dialog(Section(file, doc, "back_dialog"));
    t.exit_dialog = dialog(Section(file, doc, "exit_dialog"));
    {
        const Section s(file, doc, "coin_shop");
        t.coin_shop = {s.with("offer", {"coins"}), s("watch"), s("close")};
    }
    {
        const Section s(file, doc, "rate_us");
        t.rate_us = {s("ask"), s("rate_now"), s("later")};
    }
    {
        const Section s(file, doc, "welcome");
        t.welcome = {s("greeting"), s("collect"), s.with("prize", {"coins"})};
    }
    {
        const Section s(file, doc, "daily_reward");
        t.daily_reward = {s("title"),
                          s("claim"),
                          s("close"),
                          s("claimed"),
                          s("unavailable"),
                          s.with("day", {"day"}),
                          s.with("today", {"day", "coins"})};
    }
    {
        const Section s(file, doc, "privacy");
        t.privacy = {s("agreed"), s("not_agreed"), s("close"), s("withdraw"), s("keep")};
    }
    {
        const Section s(file, doc, "vehicle_selection");
        t.vehicle_selection = {s("title"),
                               s("previous"),
                               s("next"),
                               s("locked"),
                               s("play"),
                               s("buy"),
                               s("back"),
                               s("loading"),
                               s("no_coins"),
                               s.with("seats", {"seats"}),
                               s.with("speed", {"speed"}),
                               s.with("length", {"length"})};
    }
    {
        const Section s(file, doc, "level_selection");
        t.level_selection = {s("title"), s("locked"), s("back"), s("loading")};
    }
    {
        const Section s(file, doc, "mission");
        // The briefing may have any number of lines but at least one, since list is called without
        // a count.
        t.mission = {s("condition"), s("next_stop"), s("pause"), s.list("briefing")};
    }
    {
        const Section s(file, doc, "pause");
        t.pause = {s("title"), s("resume"), s("restart"), s("main_menu")};
    }
    {
        const Section s(file, doc, "results");
        t.results = {s("success"), s("fail"), s("time_out"), s("reward"),
                     s("restart"), s("menu"), s("next")};
    }
    return t;
}

// Values are applied in the order given, and a place that no value names stays in the text as it
// is. A place inside an earlier value is still replaced if a later pair names it.
std::string fill(std::string text,
                 std::initializer_list<std::pair<const char*, std::string>> values) {
    for (const auto& [name, value] : values) {
        const std::string place = std::string("{") + name + "}";
        // The search goes on behind the inserted value, so a value containing its own place cannot
        // loop forever. With day = 3, "{day}/{day}" becomes "3/{day}", the search resumes at index
        // 1, and the result is "3/3".
        for (size_t at = text.find(place); at != std::string::npos;
             at = text.find(place, at + value.size()))
            text.replace(at, place.size(), value);
    }
    return text;
}

}  // namespace app::content
