/*
 * Gives each network its text token and finds a network from a token by trying the same function
 * on each of them, so every spelling stands in one place.
 */
#include "host/ads/ad_network.h"

namespace host::ads {

const char* network_token(Network network) {
    switch (network) {
        case Network::Admob:
            return "admob";
        case Network::AudienceNetwork:
            return "fb";
        case Network::UnityAds:
            return "unityad";
        case Network::Chartboost:
            return "chartboost";
        case Network::IronSource:
            return "ironsource";
        case Network::AppLovin:
            return "applovin";
        case Network::StartApp:
            return "startapp";
    }
    // Every enumerator returns above, so only a value cast from outside the enum gets here.
    return "admob";
}

std::optional<Network> network_from_token(const std::string& token) {
    for (Network n : kNetworks)
        if (token == network_token(n)) return n;
    return std::nullopt;
}

}  // namespace host::ads
