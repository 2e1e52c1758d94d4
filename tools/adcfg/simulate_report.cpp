#include "tools/adcfg/simulate_report.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace adcfg {
namespace {

std::string read_part(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || text.str().empty())
        throw std::runtime_error("cannot read the report's part " + path.string());
    return text.str();
}

// Replaces `marker` at or after `from` and returns where the replacement ends, so what one part
// brings in is never searched for the next marker.
std::size_t replace_marker(std::string& page, std::size_t from, const std::string& marker,
                           const std::string& with) {
    const auto at = page.find(marker, from);
    if (at == std::string::npos)
        throw std::runtime_error("the report page has no marker " + marker + " in its place");
    page.replace(at, marker.size(), with);
    return at + with.size();
}

}  // namespace

HtmlReport::HtmlReport(const std::string& file, const std::string& assets_dir) : file_(file) {
    const std::filesystem::path dir = std::filesystem::path(assets_dir) / "report";
    page_ = read_part(dir / "page.html");
    library_ = read_part(dir / "chart.min.js");
    script_ = read_part(dir / "report.js");
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error("cannot write the report " + file);
}

void HtmlReport::write(const nlohmann::ordered_json& document) {
    out_ << render(page_, library_, script_, document);
    out_.close();
    if (!out_) throw std::runtime_error("cannot write the report " + file_);
}

std::string HtmlReport::render(const std::string& page, const std::string& library,
                               const std::string& script,
                               const nlohmann::ordered_json& document) {
    // A '<' can only stand inside a JSON string, where \u003c reads back the same: no name
    // in the document can then close the script element that carries it.
    std::string data;
    for (char c : document.dump()) {
        if (c == '<')
            data += "\\u003c";
        else
            data += c;
    }
    std::string out = page;
    std::size_t at = replace_marker(out, 0, "@CHART_LIBRARY@", library);
    at = replace_marker(out, at, "@REPORT_SCRIPT@", script);
    replace_marker(out, at, "@RUN_DOCUMENT@", data);
    return out;
}

}  // namespace adcfg
