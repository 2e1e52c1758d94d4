#include "ads/sdk/network_handler.h"

#include "ads/sdk/config_address.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "ads/sdk/xml.h"
#include "ads/sdk/zeb_network_handler_delegate.h"
#include "platform/engine/runtime.h"
#include "platform/web_transport.h"

namespace ZebAdSdk {

void NetworkHandler::seturl() {
    switch (DocumentKind::expected) {
        case Global:
            url = OrvexAds::UR;
            break;
        case AGlobal:
            url = OrvexAds::AUR;
            break;
        default:
            break;
    }
}

void NetworkHandler::Package(const std::string& /*value*/) {
    if (UtilsZebSdk::isInternetConnected()) {
        SendRequest();
    } else {
        engine::Debug::Log("Internet Not Available...");
    }
}

void NetworkHandler::SendRequest() {
    // A refused address is passed over as an absent one is: no request, no outcome.
    if (!ConfigAddress::accept(url)) return;
    auto request = engine::Web::get(url);
    UtilsZebSdk::Log("URL is: " + url);
    if (!networkDelegate) return;
    networkDelegate->start_routine(WaitForRequest(std::move(request)));
}

engine::Routine NetworkHandler::WaitForRequest(std::shared_ptr<platform::WebRequest> www) {
    // Runs at once inside start_routine, while this handler is still in use; from
    // then on the routine holds it. A handler made on the stack has no owner to
    // share, so shared_from_this throws instead of leaving a dangling handler.
    const std::shared_ptr<NetworkHandler> self = shared_from_this();
    // A named awaiter: GCC 12 destroys a temporary one with a shared_ptr member
    // twice, which frees the request under the routine.
    engine::WaitForRequest completed{www};
    co_await completed;
    self->deliver(*www);
}

void NetworkHandler::deliver(const platform::WebRequest& www) {
    // Released before the call, so that a receiver that throws or calls back in
    // cannot get a second outcome.
    ZEBNetworkHandlerDelegate* receiver = networkDelegate;
    networkDelegate = nullptr;
    if (!receiver) return;
    if (!www.error.empty()) {
        UtilsZebSdk::Log("WWW Error: " + www.error);
        receiver->NetworkCallFailure(www.error);
    } else if (www.body.find("site-info") != std::string::npos) {
        UtilsZebSdk::Log("URL is: " + url);
        receiver->NetworkCallFailure("No Ad File Found");
    } else {
        UtilsZebSdk::Log("WWW Ok!: " + www.body);
        receiver->NetworkCallSuccess(www.body);
    }
}

}  // namespace ZebAdSdk
