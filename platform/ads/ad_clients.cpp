/*
 * Passes a consent choice to each listed network's client, skipping networks whose client pointer
 * is null.
 */
#include "platform/ads/ad_clients.h"

#include "platform/ads/ad_networks.h"

namespace platform::ads {

void tell_consent(const AdClients& clients, Consent consent) {
    for (const AdNetworkInfo& network : ad_networks())
        if (NetworkClient* client = client_of(network, clients)) client->set_consent(consent);
}

}  // namespace platform::ads
