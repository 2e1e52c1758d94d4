#pragma once
// What every network adapter does the same way, written once: it registers
// under its network's token while it lives, tells its client library the
// player's stored choice before the client's first request and again with
// each request it makes (so the client's own reloads ask with the same
// choice, through the client contract), pays a reward once per show that
// armed one, and silences events of ad objects it no longer holds
// (`events`). An adapter on this base holds only what its network does
// differently.
#include <string>

#include "ads/mediation/ad_network_registry.h"
#include "ads/sdk/ad_object_events.h"
#include "platform/ads/ad_client.h"
#include "platform/engine/component.h"

namespace adapters {

class NetworkAdapter : public engine::Component, public AdNetworkEntry {
  public:
    /// `token` is the network's token in the network list.
    explicit NetworkAdapter(std::string token) : token_(std::move(token)) {}

    void when_created() override;
    void when_destroyed() override;

    const std::string& token() const { return token_; }

  protected:
    /// The network's client among the run's, or null in a run without it.
    platform::ads::NetworkClient* network_client() const;
    template <class Client>
    Client* client_as() const {
        return dynamic_cast<Client*>(network_client());
    }
    /// A request with the stored consent, told to the client first.
    platform::ads::AdRequest request(AdPlacement placement = {}) const;
    /// The show being asked may pay one reward.
    void arm_reward() { reward_armed_ = true; }
    /// Pays the armed reward (the controller's `give_Reward`) and disarms it;
    /// false when none was armed.
    bool pay_reward();

    AdObjectEvents events;

  private:
    std::string token_;
    bool reward_armed_ = false;
};

}  // namespace adapters
