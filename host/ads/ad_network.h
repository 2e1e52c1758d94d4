#pragma once
// The seven ad networks by the tokens the configuration and the event log use.
#include <array>
#include <optional>
#include <string>

namespace host::ads {

enum class Network { Admob, AudienceNetwork, UnityAds, Chartboost, IronSource, AppLovin, StartApp };

inline constexpr std::array<Network, 7> kNetworks = {
    Network::Admob,      Network::AudienceNetwork, Network::UnityAds, Network::Chartboost,
    Network::IronSource, Network::AppLovin,        Network::StartApp};

/// "admob", "fb", "unityad", "chartboost", "ironsource", "applovin", "startapp".
const char* network_token(Network network);
std::optional<Network> network_from_token(const std::string& token);

}  // namespace host::ads
