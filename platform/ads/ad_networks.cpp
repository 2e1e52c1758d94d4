/*
 * Holds the process-wide list of ad networks and resolves a row to its client library. Token
 * lookups go through one linear scan, which also lets adding refuse duplicates and removal spare
 * the shipped rows. A row reaches its client through its own function or, lacking one, through the
 * map of added clients.
 */
#include "platform/ads/ad_networks.h"

#include <algorithm>

#include "platform/ads/ad_clients.h"

namespace platform::ads {
namespace {

using F = AdFormat;

// Row order is index order: "admob" is 0, "startapp" is 6.
std::deque<AdNetworkInfo> shipped() {
    return {
        {"admob",
         "AdMob",
         {F::Interstitial, F::Rewarded, F::Banner, F::Native},
         "",
         [](const AdClients& c) -> NetworkClient* { return c.admob; }},
        {"fb",
         "Audience Network",
         {F::Interstitial, F::Rewarded, F::Banner, F::Native},
         "",
         [](const AdClients& c) -> NetworkClient* { return c.audience_network; }},
        {"unityad",
         "Unity Ads",
         {F::Interstitial, F::Rewarded, F::Banner},
         "unity",
         [](const AdClients& c) -> NetworkClient* { return c.unity_ads; }},
        {"chartboost",
         "Chartboost",
         {F::Interstitial, F::Rewarded},
         "",
         [](const AdClients& c) -> NetworkClient* { return c.chartboost; }},
        {"ironsource",
         "ironSource",
         {F::Interstitial, F::Rewarded},
         "",
         [](const AdClients& c) -> NetworkClient* { return c.ironsource; }},
        {"applovin",
         "AppLovin",
         {F::Interstitial, F::Rewarded, F::Banner},
         "",
         [](const AdClients& c) -> NetworkClient* { return c.applovin; }},
        {"startapp",
         "StartApp",
         {F::Interstitial},
         "",
         [](const AdClients& c) -> NetworkClient* { return c.startapp; }},
    };
}

// Must equal the number of rows in shipped(): removal refuses indexes 0 to 6, and 7 is the first
// it can erase.
constexpr std::size_t kShipped = 7;

std::deque<AdNetworkInfo>& list() {
    static std::deque<AdNetworkInfo> networks = shipped();
    return networks;
}

}  // namespace

const std::deque<AdNetworkInfo>& ad_networks() {
    return list();
}

const AdNetworkInfo* find_ad_network(std::string_view token) {
    auto i = ad_network_index(token);
    return i ? &list()[*i] : nullptr;
}

// Compares `token` alone, so the banner name "unity" finds nothing while "unityad" gives 2.
std::optional<std::size_t> ad_network_index(std::string_view token) {
    const auto& l = list();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].token == token) return i;
    return std::nullopt;
}

bool add_ad_network(AdNetworkInfo network) {
    if (network.token.empty() || find_ad_network(network.token)) return false;
    // Appending to a deque leaves references to its existing rows valid; a vector could reallocate
    // and break them.
    list().push_back(std::move(network));
    return true;
}

void remove_ad_network(std::string_view token) {
    auto i = ad_network_index(token);
    // Rows after the removed one would move; an added network is the last one in practice.
    if (!i || *i < kShipped) return;
    list().erase(list().begin() + static_cast<std::ptrdiff_t>(*i));
}

// A row with a function never falls back to `added`, even when that function returns null.
NetworkClient* client_of(const AdNetworkInfo& network, const AdClients& clients) {
    if (network.client) return network.client(clients);
    auto it = clients.added.find(network.token);
    return it == clients.added.end() ? nullptr : it->second;
}

}  // namespace platform::ads
