/*
 * Keeps an adapter in the registry from creation to destruction; overrides must call both methods.
 */
#include "ads/adapters/network_adapter.h"

namespace adapters {

void NetworkAdapter::when_created() {
    NetworkPart::when_created();
    AdNetworkRegistry::add(token(), *this);
}

void NetworkAdapter::when_destroyed() {
    AdNetworkRegistry::remove(token(), *this);
}

}  // namespace adapters
