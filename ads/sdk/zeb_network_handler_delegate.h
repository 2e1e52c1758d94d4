#pragma once
#include <string>

#include "platform/engine/component.h"

namespace ZebAdSdk {

/// Receiver of one configuration fetch. Being a component it can carry the
/// fetch's routine, which then lives exactly as long as the receiver's object.
class ZEBNetworkHandlerDelegate : public engine::Component {
  public:
    /// The document was not obtained; `errorMsg` says why.
    virtual void NetworkCallFailure(std::string errorMsg) = 0;
    /// The response body, still enciphered.
    virtual void NetworkCallSuccess(std::string data) = 0;
    /// The SDK found the device offline and will show no ads: the start-up scene hides its
    /// home-ad panel. Receivers without one do nothing.
    virtual void hide_home_ad_panel() {}
};

}  // namespace ZebAdSdk
