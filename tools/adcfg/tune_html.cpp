/*
 * Draws the search as one web page with an inline SVG: candidates run from left to right by round,
 * and the vertical axis is their score against the start document. The scale is worked out first
 * from all intervals, then the guide lines, round marks and candidates are added to a string
 * stream. The page around the picture is written last, so the file is opened once the drawing is
 * complete.
 */
#include "tools/adcfg/tune_html.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace adcfg {
namespace {

// Goes character by character, so the ampersands it adds are not escaped a second time. "a<b&c"
// becomes "a&lt;b&amp;c".
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// The order of the tests decides: a broken limit wins over any fate, so a candidate that was taken
// but breaks a limit is red. The legend in the page text must match these colours.
const char* colour_of(const CandidateTrace& c) {
    if (!c.broken.empty()) return "#c0392b";
    if (c.fate == "taken") return "#27ae60";
    if (c.fate == "incumbent") return "#2c6fbb";
    if (c.fate == "kept out") return "#8e6c00";
    return "#9a9a9a";
}

}  // namespace

void write_tune_html(const std::string& path, const SearchResult& result,
                     const std::string& objective_label) {
    std::vector<const CandidateTrace*> played;
    // Candidates without sessions have no score to draw and get no column. The pointers refer into
    // result.trace, which stays unchanged throughout.
    for (const CandidateTrace& c : result.trace)
        if (c.sessions > 0) played.push_back(&c);
    // A stable sort keeps the trace's own order within a round.
    std::stable_sort(played.begin(), played.end(),
                     [](auto* x, auto* y) { return x->round < y->round; });
    // Starting both ends at 0 keeps the zero line inside the picture even when all scores lie on
    // one side of it.
    double low = 0, high = 0;
    for (const CandidateTrace* c : played) {
        low = std::min(low, c->low);
        high = std::max(high, c->high);
    }
    // With nothing played, or all intervals at 0, the range would be 0 and y() would divide by it.
    if (high - low <= 0) high = low + 1;
    const int step = 9, left = 70, top = 20, height = 320;
    const int width = left + step * static_cast<int>(played.size() + 1) + 20;
    // SVG's y grows downwards, so the high end maps to the top. With low -1 and high 3, a value of
    // 0 lands at 20 + 3/4 * 320 = 260.
    auto y = [&](double v) { return top + (high - v) / (high - low) * height; };
    std::ostringstream svg;
    char t[256];
    std::snprintf(t, sizeof t,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                  "font-family=\"sans-serif\" font-size=\"11\">\n",
                  width, top + height + 40);
    svg << t;
    // If low or high is 0, its line falls on the zero line and is drawn dark as well.
    for (double v : {low, 0.0, high}) {
        std::snprintf(t, sizeof t,
                      "<line x1=\"%d\" x2=\"%d\" y1=\"%.1f\" y2=\"%.1f\" stroke=\"%s\"/>"
                      "<text x=\"2\" y=\"%.1f\">%+.5f</text>\n",
                      left, width - 10, y(v), y(v), v == 0 ? "#444" : "#ddd", y(v) + 4, v);
        svg << t;
    }
    int round = 0;
    for (std::size_t i = 0; i < played.size(); ++i) {
        const CandidateTrace& c = *played[i];
        const double x = left + step * static_cast<double>(i + 1);
        // A mark is drawn where the round changes, half a step left of the column, so it runs
        // between two candidates.
        if (c.round != round) {
            round = c.round;
            std::snprintf(t, sizeof t,
                          "<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%d\" y2=\"%d\" stroke=\"#eee\"/>"
                          "<text x=\"%.1f\" y=\"%d\">round %d</text>\n",
                          x - step / 2.0, x - step / 2.0, top, top + height, x, top + height + 16,
                          round);
            svg << t;
        }
        // The three "%s" arguments print themselves, leaving markers in the result for the texts
        // to replace. This also keeps texts of unknown length out of the fixed buffer.
        std::snprintf(t, sizeof t,
                      "<g><title>%s: %s, %ld sessions, %+.6f [%+.6f, %+.6f]%s</title>"
                      "<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%.1f\" y2=\"%.1f\" stroke=\"%s\"/>"
                      "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"%s\"/></g>\n",
                      "%s", "%s", c.sessions, c.score, c.low, c.high, "%s", x, x, y(c.low),
                      y(c.high), colour_of(c), x, y(c.score), colour_of(c));
        // The texts go in by hand: they may hold a per cent sign.
        std::string piece = t;
        // The order must follow the markers in the title: change, fate, broken limit. Just the
        // first broken limit is named, and an empty string removes the marker when there is none.
        const std::string fills[] = {
            escaped(c.change.empty() ? std::string("incumbent") : c.change), escaped(c.fate),
            c.broken.empty() ? std::string() : escaped(", breaks " + c.broken.front())};
        for (const std::string& f : fills) piece.replace(piece.find("%s"), 2, f);
        svg << piece;
    }
    svg << "</svg>\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>adcfg tune</title>\n"
        << "<h1>adcfg tune: the search</h1>\n<p>Each column is a candidate as it left its round: "
        << "its change of " << escaped(objective_label)
        << " against the start document, with its 95 % interval over the sessions it played. "
        << "Green: taken; blue: the incumbent; brown: the last challenger, kept out; grey: "
        << "dropped; red: breaks a limit.</p>\n"
        << "<p>" << result.spent << " sessions; " << escaped(result.ended) << ".</p>\n"
        << svg.str();
    for (const KnobChange& c : result.changes) out << "<p>" << escaped(c.text()) << "</p>\n";
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace adcfg
