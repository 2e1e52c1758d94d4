/*
 * Finds the adjustable attributes of a document, lists the values one step from each, and writes a
 * chosen step back into the text. document_knobs parses the XML into name and value pairs,
 * near_changes turns the pairs into KnobChange entries by each attribute's rule, and apply_change
 * edits the original text by pattern rather than saving a parsed tree. Nothing is kept between
 * these calls: the pairs and changes carry all that the next step needs.
 */
#include "tools/adcfg/tune_knobs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <stdexcept>

#include <pugixml.hpp>

#include "ads/sdk/config_format.h"

namespace adcfg {
namespace format = ZebAdSdk::ConfigFormat;
namespace {

// Must stay in ascending order, because delay_changes keeps the last rung below the value and the
// first rung above it.
constexpr double kDelayLadder[] = {0, 0.5, 1, 1.5, 2, 3, 4, 5};

// The rules accepted here and the cases in near_changes go together: a rule added only here would
// give a knob that yields no changes.
bool is_knob(const format::Attribute& a) {
    if (!(a.kinds & format::kFullDoc)) return false;
    return a.rule == format::Rule::Flag || a.rule == format::Rule::OrderString ||
           a.rule == format::Rule::Seconds;
}

// Keeps empty entries, so "a,,b" gives "a", "" and "b", and an empty text gives one empty entry.
// join therefore restores the exact input, which order_changes needs when it compares a result
// with the current value.
std::vector<std::string> split(const std::string& order) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t comma; (comma = order.find(',', start)) != std::string::npos;
         start = comma + 1)
        out.push_back(order.substr(start, comma - start));
    out.push_back(order.substr(start));
    return out;
}

std::string join(const std::vector<std::string>& tokens) {
    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) out += (i ? "," : "") + tokens[i];
    return out;
}

// %g leaves out trailing zeros, so the rungs read "2" and "1.5", not "2.000000".
std::string seconds_text(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

// For "A,B,C" this gives B,A,C and C,A,B (moves), A,C,B (swap), B,C and A,C and A,B (drops), then
// one longer order for each placement token that is absent.
void order_changes(const format::Attribute& a, const std::string& value,
                   std::vector<KnobChange>& out) {
    const std::vector<std::string> tokens = split(value);
    std::vector<std::string> seen;
    // Duplicates are judged by the resulting text and the first description wins. For "A,A" the
    // move changes nothing and is skipped, and both drops give "A", so only one is listed.
    auto add = [&](std::vector<std::string> t, std::string what) {
        const std::string to = join(t);
        if (to == value || std::find(seen.begin(), seen.end(), to) != seen.end()) return;
        seen.push_back(to);
        out.push_back({std::string(a.name), value, to, std::move(what)});
    };
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        std::vector<std::string> t = tokens;
        // Rotates just the first i + 1 entries: entry i lands in front and those before it shift
        // back by one in their old order.
        std::rotate(t.begin(), t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(i) + 1);
        add(t, "moves " + tokens[i] + " to the front");
    }
    // Swapping the first two is the move above.
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
        std::vector<std::string> t = tokens;
        std::swap(t[i], t[i + 1]);
        add(t, "swaps " + tokens[i] + " and " + tokens[i + 1]);
    }
    if (tokens.size() > 1)
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            std::vector<std::string> t = tokens;
            t.erase(t.begin() + static_cast<long>(i));
            add(t, "drops " + (tokens[i].empty() ? std::string("an empty entry") : tokens[i]));
        }
    for (std::string_view token : format::placement_tokens(a.placement)) {
        if (std::find(tokens.begin(), tokens.end(), token) != tokens.end()) continue;
        std::vector<std::string> t = tokens;
        t.emplace_back(token);
        add(t, "adds " + std::string(token) + " at the end");
    }
}

// Both comparisons are strict, so a value on a rung moves to its neighbours and one between rungs
// goes to the rungs around it: 1.5 gives 1 and 2, 1.2 gives 1 and 1.5. At the ends one pointer
// stays null and only one change comes out: 0 gives 0.5, and 7 gives 5.
void delay_changes(const format::Attribute& a, const std::string& value,
                   std::vector<KnobChange>& out) {
    if (!format::is_seconds_value(value)) return;  // the lint's to report, not a knob's
    const double now = std::strtod(value.c_str(), nullptr);
    const double* below = nullptr;
    const double* above = nullptr;
    for (const double& rung : kDelayLadder) {
        if (rung < now) below = &rung;
        if (rung > now && !above) above = &rung;
    }
    for (const double* rung : {below, above})
        if (rung)
            out.push_back({std::string(a.name), value, seconds_text(*rung),
                           value + " -> " + seconds_text(*rung) + " s"});
}

// Expects decoded text, since an entity already in it would be escaped twice. An apostrophe can
// stay as it is because apply_change puts the value in double quotes.
std::string xml_escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

// Walks the attribute table rather than the document, so the pairs come in table order, whatever
// order the text or `only` has.
std::vector<std::pair<std::string, std::string>> document_knobs(
    const std::string& plain, const std::vector<std::string>& only) {
    pugi::xml_document doc;
    if (!doc.load_buffer(plain.data(), plain.size()))
        throw std::runtime_error("the document is not well-formed XML");
    std::vector<std::pair<std::string, std::string>> out;
    for (const format::Attribute& a : format::attributes()) {
        if (!is_knob(a)) continue;
        if (!only.empty() && std::find(only.begin(), only.end(), a.name) == only.end()) continue;
        // Optional, so that an attribute present with an empty value still counts as a knob,
        // unlike one that is absent.
        std::optional<std::string> value;
        for (pugi::xml_node ids : doc.document_element().children(format::kElement))
            if (pugi::xml_attribute at = ids.attribute(std::string(a.name).c_str())) value = at.value();
        if (value) out.emplace_back(std::string(a.name), *value);
    }
    // Runs after the collection, so a name that was not collected can be told apart as unknown, no
    // knob, or absent from this document. The null test has to come first, as is_knob dereferences
    // the pointer.
    for (const std::string& name : only) {
        const bool found = std::any_of(out.begin(), out.end(),
                                       [&](const auto& k) { return k.first == name; });
        if (found) continue;
        const format::Attribute* a = format::find(name);
        throw std::runtime_error(
            "--knobs: " + name +
            (!a ? " is no attribute of a configuration document"
                : !is_knob(*a) ? " is no knob (knobs are the full document's flags, orders and "
                                 "delay)"
                               : " is not in the document"));
    }
    return out;
}

std::vector<KnobChange> near_changes(
    const std::vector<std::pair<std::string, std::string>>& knobs) {
    std::vector<KnobChange> out;
    for (const auto& [name, value] : knobs) {
        const format::Attribute* a = format::find(name);
        if (!a) continue;
        switch (a->rule) {
            case format::Rule::Flag: {
                // The new value is the opposite of how the old text is read, whatever its
                // spelling, while `from` keeps that spelling.
                const bool on = format::flag_value(value);
                out.push_back({name, value, on ? "false" : "true", on ? "off" : "on"});
                break;
            }
            case format::Rule::OrderString:
                order_changes(*a, value, out);
                break;
            case format::Rule::Seconds:
                delay_changes(*a, value, out);
                break;
            default:
                break;
        }
    }
    return out;
}

// The pattern captures the blank before the name, the name, the equals sign with its blanks, and
// the quoted value. The first three are copied back, so X = '1' set to 0 becomes X = "0" with its
// spacing kept.
std::string apply_change(const std::string& plain, const KnobChange& change) {
    // An attribute starts after blank space, so "FBLoadingFill" never matches inside
    // "FBClickLoadingFill".
    const std::regex attribute("([\\s])(" + change.attribute + ")(\\s*=\\s*)(\"[^\"]*\"|'[^']*')");
    std::string out;
    std::size_t count = 0;
    // Marks the end of the text already copied; each match first copies the gap since the previous
    // one, and the tail follows after the loop.
    auto last = plain.cbegin();
    for (std::sregex_iterator it(plain.begin(), plain.end(), attribute), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.append(last, m[0].first);
        out += m[1].str() + m[2].str() + m[3].str() + '"' + xml_escaped(change.to) + '"';
        last = m[0].second;
        ++count;
    }
    // Without this the caller would get the unchanged text back as though the change had been
    // made.
    if (count == 0) throw std::runtime_error(change.attribute + " is not in the document");
    out.append(last, plain.cend());
    return out;
}

}  // namespace adcfg
