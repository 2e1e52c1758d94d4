#pragma once
// One download of a remote configuration document. The handler picks the
// address for the current document kind, issues one GET when the device is
// online and hands exactly one outcome to its receiver:
//   error text        -> NetworkCallFailure(error)
//   body "site-info"  -> NetworkCallFailure("No Ad File Found") (a host's placeholder page)
//   any other body    -> NetworkCallSuccess(body), even an empty one
// The wait runs as a routine on the receiver's component, so it ends with the
// receiver's object; the routine keeps the handler alive, which is why handlers
// are created with std::make_shared.
#include <memory>
#include <string>

#include "platform/engine/routine.h"

namespace platform {
struct WebRequest;
}

namespace ZebAdSdk {

class ZEBNetworkHandlerDelegate;

/// One fetch of a remote configuration document for one receiver.
class NetworkHandler : public std::enable_shared_from_this<NetworkHandler> {
  public:
    /// A handler for one request to `receiver`; create it with std::make_shared.
    explicit NetworkHandler(ZEBNetworkHandlerDelegate* receiver) : networkDelegate(receiver) {}

    /// Address to fetch; "" until seturl chooses one.
    std::string url;
    /// Receiver of the outcome; cleared once the outcome has been delivered.
    ZEBNetworkHandlerDelegate* networkDelegate = nullptr;

    /// Chooses the address for the current document kind: Global -> OrvexAds::UR,
    /// AGlobal -> OrvexAds::AUR; any other kind leaves `url` as it is.
    void seturl();
    /// The assigned value is ignored; assigning starts the request when the device
    /// is online, and otherwise only logs "Internet Not Available...".
    void Package(const std::string& value);
    /// Starts the GET of `url` and the wait for it on the receiver.
    void SendRequest();
    /// Waits for `www` to complete, then delivers its one outcome.
    engine::Routine WaitForRequest(std::shared_ptr<platform::WebRequest> www);

  private:
    void deliver(const platform::WebRequest& www);
};

}  // namespace ZebAdSdk
