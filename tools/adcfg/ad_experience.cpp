#include "tools/adcfg/ad_experience.h"

#include <cstdlib>
#include <optional>

#include "ads/sdk/config_format.h"

namespace adcfg {
namespace {

namespace format = ZebAdSdk::ConfigFormat;

// An order that asks some network: not empty once blanks and commas are taken out.
bool asks(const std::optional<std::string>& order) {
    if (!order) return false;
    for (char c : *order)
        if (c != ',' && c != ' ' && c != '\t') return true;
    return false;
}

}  // namespace

std::vector<std::string> ad_experience_warnings(const AttributeValue& value) {
    std::vector<std::string> out;
    if (asks(value("SplashAdOrder")))
        out.push_back(
            "\"SplashAdOrder\": a full-screen splash ad shows at launch, before the player's first "
            "press");
    if (const auto home = value("AD_FullScreenHome"); home && format::flag_value(*home))
        out.push_back(
            "\"AD_FullScreenHome\": on: the full-screen house ad opens at launch, before the "
            "player's first press and next to the splash ad");
    // The menu's "selection" interstitial and the level screen's "gp" one each come the delay
    // after their screen opens: a player going straight into a mission meets both.
    const std::string delay_text = value("adDelay").value_or("1");
    const double delay = std::strtod(delay_text.c_str(), nullptr);
    if (asks(value("SelectionAdOrder")) && asks(value("GpAdOrder")) && delay < 30)
        out.push_back("\"adDelay\": " + delay_text +
                      " s with both \"SelectionAdOrder\" and \"GpAdOrder\" filling: a player who "
                      "goes from the menu into a mission within 30 s sees two full-screen ads "
                      "less than 30 s apart");
    return out;
}

}  // namespace adcfg
