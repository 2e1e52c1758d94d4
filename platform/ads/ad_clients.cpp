#include "platform/ads/ad_clients.h"

namespace platform::ads {
namespace {

template <typename Client>
void tell(Client* client, Consent consent) {
    if (client) client->set_consent(consent);
}

}  // namespace

void tell_consent(const AdClients& clients, Consent consent) {
    tell(clients.admob, consent);
    tell(clients.audience_network, consent);
    tell(clients.unity_ads, consent);
    tell(clients.chartboost, consent);
    tell(clients.ironsource, consent);
    tell(clients.applovin, consent);
    tell(clients.startapp, consent);
}

}  // namespace platform::ads
