#pragma once
// The start-up controller's class-wide part: the document kind the sequence
// has reached, the live instance, and the fetch receiver that hands each
// remote outcome to the SDK. The start-up flow itself builds on this.
#include <optional>
#include <string>

#include "ads/sdk/xml.h"
#include "ads/sdk/zeb_network_handler_delegate.h"
#include "platform/engine/run_state.h"

namespace engine {
class GameObject;
}

/// The start-up controller (class-wide part) and receiver of the remote documents.
class Orveclocal : public ZebAdSdk::ZEBNetworkHandlerDelegate {
  public:
    /// The document kind type of the SDK.
    using XML = ZebAdSdk::XML;

    /// Kind of configuration document expected next.
    static inline XML xmltype = ZebAdSdk::Local;
    /// The controller of the running start-up scene, or nullptr.
    static inline Orveclocal* Orveclocal_ins = nullptr;

    /// Clears `Orveclocal_ins` when it still points here.
    ~Orveclocal() override;

    /// The home-ad panel, hidden when the SDK finds no network.
    engine::GameObject* panelhomead = nullptr;

    /// A fetch failed: the SDK records the failure (the message goes nowhere else).
    void NetworkCallFailure(std::string errorMsg) override;
    /// A fetch delivered a body: the SDK deciphers and parses it.
    void NetworkCallSuccess(std::string data) override;

  private:
    static inline engine::RunStateReset reset_{[] {
        xmltype = ZebAdSdk::Local;
        Orveclocal_ins = nullptr;
    }};
};
