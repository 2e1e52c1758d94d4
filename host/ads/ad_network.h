#pragma once
// The ad networks as the simulation counts them: a network is its place in
// the platform's network list, so the shipped seven have names here and a
// network added to the list for a run is simulated like them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace host::ads {

enum class Network : std::size_t {
    Admob,
    AudienceNetwork,
    UnityAds,
    Chartboost,
    IronSource,
    AppLovin,
    StartApp
};

/// Every listed network, in the list's order.
std::vector<Network> networks();
/// Its token in the list ("admob", "fb", ...).
const char* network_token(Network network);
std::optional<Network> network_from_token(const std::string& token);
/// Its place in the list, for tables kept by network.
constexpr std::size_t index_of(Network network) {
    return static_cast<std::size_t>(network);
}

}  // namespace host::ads
