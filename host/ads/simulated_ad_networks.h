#pragma once
// The simulated ad networks of one run: the simulation and the seven client
// libraries over it, as the run's services hold them. The run advances them
// once between frames (`step`), which is where their events arrive, and skips
// the game's frame while a full-screen ad covers it.
#include <cstdint>
#include <string>

#include "host/ads/ad_simulation.h"
#include "host/ads/simulated_clients.h"
#include "platform/ads/ad_clients.h"

namespace engine {
class EventLog;
}

namespace host::ads {

class SimulatedAdNetworks {
  public:
    /// `log` may be null; it must outlive the networks.
    SimulatedAdNetworks(engine::EventLog* log, AdProfile profile, std::uint32_t seed);
    SimulatedAdNetworks(const SimulatedAdNetworks&) = delete;
    SimulatedAdNetworks& operator=(const SimulatedAdNetworks&) = delete;

    /// The seven clients, borrowed from these networks.
    platform::ads::AdClients clients();

    /// One frame's real time: delivers the events due by then. True while a
    /// full-screen ad covers the game: that frame of the game must not run.
    bool step(double real_dt);
    bool covering() const { return sim_.covering(); }
    /// A key pressed while a full-screen ad covers the game belongs to the ad: the back key
    /// closes it once its close is offered, any other key does nothing. True when an ad took the
    /// key; then the game must never see it.
    bool take_key(bool back_key);
    /// Where the `ad` events go: the engine's log, once the engine exists; null stops them.
    void set_event_log(engine::EventLog* log) { sim_.set_event_log(log); }

    /// The `ads` run-script command: `how` is fill, nofill or default for any
    /// format, or complete or skip for "rewarded". Returns "" or why not.
    std::string steer(const std::string& network, const std::string& format,
                      const std::string& how);

    AdSimulation& simulation() { return sim_; }
    const AdSimulation& simulation() const { return sim_; }

  private:
    AdSimulation sim_;
    SimulatedAdmob admob_{sim_};
    SimulatedAudienceNetwork audience_network_{sim_};
    SimulatedUnityAds unity_ads_{sim_};
    SimulatedChartboost chartboost_{sim_};
    SimulatedIronSource ironsource_{sim_};
    SimulatedAppLovin applovin_{sim_};
    SimulatedStartApp startapp_{sim_};
};

/// The simulation behind a run's clients, when they are the simulated ones;
/// null for a run without ads or with other clients (a test's fakes).
AdSimulation* simulation_behind(const platform::ads::AdClients& clients);

}  // namespace host::ads
