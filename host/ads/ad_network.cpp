/*
 * Translates between Network values and tokens by position in the platform's network list, so the
 * enumerators must keep that list's order.
 */
#include "host/ads/ad_network.h"

#include "platform/ads/ad_networks.h"

namespace host::ads {

std::vector<Network> networks() {
    std::vector<Network> all;
    for (std::size_t i = 0; i < platform::ads::ad_networks().size(); ++i)
        all.push_back(static_cast<Network>(i));
    return all;
}

const char* network_token(Network network) {
    const auto& list = platform::ads::ad_networks();
    const std::size_t i = index_of(network);
    // A value beyond the list yields the first entry's token, which needs a list that isn't empty.
    return i < list.size() ? list[i].token.c_str() : list.front().token.c_str();
}

std::optional<Network> network_from_token(const std::string& token) {
    auto i = platform::ads::ad_network_index(token);
    if (!i) return std::nullopt;
    return static_cast<Network>(*i);
}

}  // namespace host::ads
