#include "ads/adapters/network_adapter.h"

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/ad_request_now.h"
#include "platform/ads/ad_clients.h"
#include "platform/ads/ad_networks.h"
#include "platform/services.h"

namespace adapters {

void NetworkAdapter::when_created() {
    keep_alive(object());
    AdNetworkRegistry::add(token_, *this);
    if (platform::ads::NetworkClient* c = network_client()) c->set_consent(stored_consent());
}

void NetworkAdapter::when_destroyed() {
    AdNetworkRegistry::remove(token_, *this);
}

platform::ads::NetworkClient* NetworkAdapter::network_client() const {
    const platform::ads::AdNetworkInfo* n = platform::ads::find_ad_network(token_);
    return n ? platform::ads::client_of(*n, services().ads) : nullptr;
}

platform::ads::AdRequest NetworkAdapter::request(AdPlacement placement) const {
    const platform::ads::AdRequest r = request_now(placement);
    if (platform::ads::NetworkClient* c = network_client()) c->set_consent(r.consent);
    return r;
}

bool NetworkAdapter::pay_reward() {
    if (!reward_armed_) return false;
    reward_armed_ = false;
    if (AdsMainManagerController::instance) AdsMainManagerController::instance->give_Reward();
    return true;
}

}  // namespace adapters
