/*
 * Gives the network components their shared plumbing: finding the client, passing on consent,
 * building requests and keeping load flags.
 */
#include "ads/adapters/network_part.h"

#include "ads/sdk/ad_request_now.h"
#include "platform/ads/ad_clients.h"
#include "platform/ads/ad_networks.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"

namespace adapters {

void NetworkPart::when_created() {
    keep_alive(object());
    if (platform::ads::NetworkClient* c = network_client()) c->set_consent(stored_consent());
}

platform::ads::NetworkClient* NetworkPart::network_client() const {
    // Rows never move while they are listed, so the one found first stays good.
    if (!row_) row_ = platform::ads::find_ad_network(token_);
    // Only the row is cached, and only once found: a failed lookup is repeated on the next call,
    // and the client is fetched afresh each time.
    return row_ ? platform::ads::client_of(*row_, services().ads) : nullptr;
}

platform::ads::AdRequest NetworkPart::request(AdPlacement placement) {
    return request_now(placement);
}

platform::ads::AdListener NetworkPart::loaded_flag(
    const AdObjectEvents& of, bool& loaded, std::function<void()> on_loaded,
    std::function<void(const std::string& error)> on_failed) {
    platform::ads::AdListener l;
    // `loaded` is captured by reference, so the caller's flag must outlive the handler. It is set
    // before `on_loaded` runs, so the callback already sees it.
    l.loaded = of.handler([&loaded, on_loaded = std::move(on_loaded)] {
        loaded = true;
        if (on_loaded) on_loaded();
    });
    l.failed = of.handler([&loaded, on_failed = std::move(on_failed)](const std::string& error) {
        loaded = false;
        if (on_failed) on_failed(error);
    });
    return l;
}

// From clear flags, successive calls return true, true, false, which allows two retries after the
// first load.
bool NetworkPart::next_in_chain(bool& check1, bool& check2) {
    if (!check1) {
        check1 = true;
        return true;
    }
    if (!check2) {
        check2 = true;
        return true;
    }
    return false;
}

void NetworkPart::log(std::string text) {
    engine::Debug::Log(std::move(text));
}

}  // namespace adapters
