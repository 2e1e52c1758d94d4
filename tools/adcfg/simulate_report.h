#pragma once
// The report `--html FILE` writes: one self-contained page that draws the run's
// JSON document (the same one `--json` prints) with the charting library and
// the report script of assets/report/, both carried inline, so the page opens
// without a network and shows exactly the numbers of the document.
#include <fstream>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace adcfg {

class HtmlReport {
  public:
    /// Reads the page's parts from `assets_dir`/report and opens `file`, so a run that could
    /// not write its report fails before its sessions are played. Throws std::runtime_error.
    HtmlReport(const std::string& file, const std::string& assets_dir);

    /// Writes the page of `document`. Throws std::runtime_error when the file cannot take it.
    void write(const nlohmann::ordered_json& document);

    /// The page itself: `page` with its markers replaced by the parts and the document.
    static std::string render(const std::string& page, const std::string& library,
                              const std::string& script, const nlohmann::ordered_json& document);

  private:
    std::string file_;
    std::string page_, library_, script_;
    std::ofstream out_;
};

}  // namespace adcfg
