/*
 * Sorts a session's first-ad time into one of a fixed set of bins and later reads the summed bins
 * back as JSON. Both directions build the figure's name with the same helper, so counting and
 * reporting agree on it.
 */
#include "tools/adcfg/simulate_histogram.h"

#include <cstdio>
#include <iterator>

#include <nlohmann/json.hpp>

namespace adcfg {
namespace {

// Fine where first ads cluster (the start-up's splash, the first mission), coarse after.
constexpr double kEdges[] = {0, 5, 10, 15, 20, 30, 45, 60, 90, 120, 180, 300};
constexpr int kBins = static_cast<int>(std::size(kEdges));  // the last one is open

// Two digits keep the names in bin order when a map sorts them: "02" comes before "11".
std::string bin_key(int bin) {
    char key[40];
    std::snprintf(key, sizeof key, "all.first_ad_bin.%02d", bin);
    return key;
}

double get(const Figures& f, const std::string& key) {
    auto it = f.find(key);
    return it == f.end() ? 0.0 : it->second;
}

}  // namespace

std::string first_ad_bin(double seconds) {
    // Lower edges belong to their bin: 12 s stops at bin 2 (10 to 15), exactly 5 s falls in bin 1,
    // and 300 s or more ends in bin 11.
    int bin = 0;
    while (bin + 1 < kBins && seconds >= kEdges[bin + 1]) ++bin;
    return bin_key(bin);
}

nlohmann::ordered_json first_ad_histogram(const Figures& totals) {
    nlohmann::ordered_json bins = nlohmann::ordered_json::array();
    nlohmann::ordered_json sessions = nlohmann::ordered_json::array();
    for (int bin = 0; bin < kBins; ++bin) {
        nlohmann::ordered_json high = bin + 1 < kBins ? nlohmann::ordered_json(kEdges[bin + 1])
                                                      : nlohmann::ordered_json(nullptr);
        bins.push_back({kEdges[bin], high});
        sessions.push_back(get(totals, bin_key(bin)));
    }
    return {{"bins_seconds", bins},
            {"sessions", sessions},
            {"without_full_screen_ad", get(totals, "sessions") - get(totals, "all.first_ad_n")}};
}

}  // namespace adcfg
