#pragma once
// The ad networks the game mediates, listed once: each is one row (its token,
// the name people read, the formats a configuration's orders may name it for,
// the client library it stands on). Everything that names networks walks this
// list or looks a token up in it; nothing else spells the seven out.
//
// Contract:
// - The seven shipped networks come first, in this order, and their index is
//   their place here (the host's simulated networks count by it).
// - A network added for a run (`add_ad_network`, a test's own network) comes
//   after them; rows never move, so a reference to one stays good until it is
//   removed. Only added rows can be removed.
// - Main thread only: the list is read everywhere and changed only by whoever
//   builds the run, before anything reads it.
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ad_client.h"

namespace platform::ads {

struct AdClients;

/// A set of the four ad formats.
class FormatSet {
  public:
    constexpr FormatSet() = default;
    constexpr FormatSet(std::initializer_list<AdFormat> formats) {
        for (AdFormat f : formats) bits_ |= 1u << static_cast<unsigned>(f);
    }
    constexpr bool has(AdFormat format) const {
        return (bits_ >> static_cast<unsigned>(format)) & 1u;
    }

  private:
    unsigned bits_ = 0;
};

/// One ad network.
struct AdNetworkInfo {
    /// "admob": the configuration's orders, the event log and run scripts name it so.
    std::string token;
    /// "AdMob": as reports and the inspector show it.
    std::string display_name;
    /// The formats whose order in a configuration document may name the network.
    FormatSet ordered;
    /// The token the banner order uses, when it is not `token` ("unity" for Unity Ads).
    std::string banner_token;
    /// Its client library among a run's clients, or null when there is none; a
    /// row without one finds its client in `AdClients::added` by token.
    NetworkClient* (*client)(const AdClients& clients) = nullptr;

    /// The name the order of `format` uses for this network.
    const std::string& order_token(AdFormat format) const {
        return format == AdFormat::Banner && !banner_token.empty() ? banner_token : token;
    }
};

/// Every network of the run: the shipped seven, then any added.
const std::deque<AdNetworkInfo>& ad_networks();
/// The row of `token`, compared exactly; null for any other text.
const AdNetworkInfo* find_ad_network(std::string_view token);
/// The place of `token` in `ad_networks()`, or nothing.
std::optional<std::size_t> ad_network_index(std::string_view token);
/// Adds a network after the listed ones; false (nothing added) when its token is taken.
bool add_ad_network(AdNetworkInfo network);
/// Removes an added network; the shipped seven stay.
void remove_ad_network(std::string_view token);
/// The client of `network` among `clients`, or null.
NetworkClient* client_of(const AdNetworkInfo& network, const AdClients& clients);

}  // namespace platform::ads
