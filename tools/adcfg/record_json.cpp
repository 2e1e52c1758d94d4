/*
 * Builds one JSON object from the current values of the configuration classes. AdIDs and OrvexAds
 * list their own fields through for_each_field, while the AGameUtils fields and the network orders
 * are picked by hand, so a field added to those needs a line here to show up.
 */
#include "tools/adcfg/record_json.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/orvex_ads.h"

namespace adcfg {
namespace {

using json = nlohmann::ordered_json;

// No value becomes null, which keeps it apart from a value that is an empty string.
json value_of(const std::optional<std::string>& v) {
    return v ? json(*v) : json(nullptr);
}
json value_of(const std::string& v) {
    return v;
}
json value_of(bool v) {
    return v;
}
json value_of(int v) {
    return v;
}
json value_of(const std::vector<std::string>& v) {
    return v;
}
json value_of(const std::array<std::string, 10>& v) {
    return v;
}

template <class Record>
json fields_of() {
    json out = json::object();
    // The type of each field picks its value_of overload, and the ordered JSON keeps names in the
    // order for_each_field visits them.
    Record::for_each_field(
        [&](const char* name, const auto& field) { out[name] = value_of(field); });
    return out;
}

}  // namespace

json record_json() {
    using ZebAdSdk::OrvexAds;
    json orders = json::array();
    for (const auto& n : OrvexAds::ni.idnetowrk.adnetwork) {
        orders.push_back({{"mp_id", n.mp_id},
                          {"network_adname", n.network_adname},
                          {"netowrk_adorder", n.netowrk_adorder}});
    }
    json utils = {
        {"PRODUCT_NAME", AGameUtils::PRODUCT_NAME},
        {"PACKAGE_NAME", AGameUtils::PACKAGE_NAME},
        {"EMAIL_VERSION", AGameUtils::EMAIL_VERSION},
        {"Cipher_Passwords", AGameUtils::Cipher_Passwords.empty() ? "" : "<set>"},
        {"EMAIL_ID", AGameUtils::EMAIL_ID},
        {"MORE_APPS_DN", AGameUtils::MORE_APPS_DN},
        {"INAPP_ID", AGameUtils::INAPP_ID},
        {"FLURRY_ID", AGameUtils::FLURRY_ID},
    };
    return {{"AdIDs", fields_of<ZebAdSdk::AdIDs>()},
            {"OrvexAds", fields_of<OrvexAds>()},
            {"AGameUtils", std::move(utils)},
            {"orders", std::move(orders)}};
}

}  // namespace adcfg
