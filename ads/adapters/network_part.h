#pragma once
// What every part of a network's adapter does the same way, written once.
//
// - Client: the part reaches its network's client library through the network
//   list (`client_as`); a run without that library has a part that asks for
//   nothing.
// - Consent: the client is told the player's stored choice when the part is
//   made, so before any request of it; every request the part hands the client
//   (`request`) carries the choice stored at that moment. A later change
//   reaches the client through `platform::ads::tell_consent`, so the loads
//   the client makes by itself ask with it too.
// - Rewards: only a rewarded show that is made arms a reward
//   (`show_rewarded_if`), and an armed reward is paid once (`pay_reward`),
//   however often the library repeats its event.
// - Ad objects: handlers given to an ad object come from `events` (or the
//   part's own AdObjectEvents), so an object no longer held falls silent.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "ads/adapters/reward_arm.h"
#include "ads/mediation/ad_network_registry.h"
#include "ads/sdk/ad_object_events.h"
#include "platform/ads/ad_client.h"
#include "platform/engine/component.h"

namespace platform::ads {
struct AdNetworkInfo;
}

namespace adapters {

class NetworkPart : public engine::Component {
  public:
    /// `token` is the network's token in the network list.
    explicit NetworkPart(std::string token) : token_(std::move(token)) {}

    /// Keeps the object alive and tells the client the stored consent.
    void when_created() override;

    const std::string& token() const { return token_; }

  protected:
    /// The network's client among the run's, or null in a run without it.
    platform::ads::NetworkClient* network_client() const;
    template <class Client>
    Client* client_as() const {
        return dynamic_cast<Client*>(network_client());
    }
    /// A request with the consent stored now, for `placement` when one asked.
    static platform::ads::AdRequest request(AdPlacement placement = {});

    /// Runs `show` when `ready`, arming the one reward that show may pay
    /// (`reward`: the part's own, or one an ad object of it holds); false,
    /// with nothing armed, when not ready.
    template <class Show>
    bool show_rewarded_if(bool ready, Show&& show, RewardArm& reward) {
        if (!ready) return false;
        reward.arm();
        show();
        return true;
    }
    template <class Show>
    bool show_rewarded_if(bool ready, Show&& show) {
        return show_rewarded_if(ready, std::forward<Show>(show), reward_);
    }
    /// Pays the reward a show of this part armed (RewardArm::pay).
    bool pay_reward(std::string_view line_first = {}) const { return reward_.pay(line_first); }

    /// Handlers for an ad object held now under `of` that keep its loaded
    /// flag: a fill sets `loaded`, then runs `on_loaded`; a failure clears it,
    /// then runs `on_failed`.
    static platform::ads::AdListener loaded_flag(
        const AdObjectEvents& of, bool& loaded, std::function<void()> on_loaded = {},
        std::function<void(const std::string& error)> on_failed = {});

    /// One step along an identifier chain after a failure: `check1` first,
    /// then `check2`; false once both were set (the chain has ended).
    static bool next_in_chain(bool& check1, bool& check2);
    /// The identifier a chain's flags choose: `first` while `check1` is clear,
    /// `second` while `check2` is, `last` after.
    template <class Id>
    static const Id& in_chain(bool check1, bool check2, const Id& first, const Id& second,
                              const Id& last) {
        return !check1 ? first : !check2 ? second : last;
    }

    /// One line of the debug log.
    static void log(std::string text);

    AdObjectEvents events;

  private:
    std::string token_;
    mutable const platform::ads::AdNetworkInfo* row_ = nullptr;
    RewardArm reward_;
};

}  // namespace adapters
