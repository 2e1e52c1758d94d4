#pragma once
// A network's adapter: a network part (see network_part.h: its client, the
// consent rule, the one reward per show, events of ad objects no longer held)
// that is also the network's registry entry, under its token while it lives.
// An adapter on this base holds only what its network does differently.
#include "ads/adapters/network_part.h"
#include "ads/mediation/ad_network_registry.h"

namespace adapters {

class NetworkAdapter : public NetworkPart, public AdNetworkEntry {
  public:
    using NetworkPart::NetworkPart;

    void when_created() override;
    void when_destroyed() override;
};

}  // namespace adapters
