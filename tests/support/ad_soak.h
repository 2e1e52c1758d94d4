#pragma once
// A long run of shows against one simulated network whose every callback
// arrives twice (and late, after its ad was destroyed), for the adapters'
// tests: each cycle asks the subject for an ad, waits until the subject says
// one is ready, shows it and waits until its screen is gone. It passes when
// every show reached a loaded ad exactly once, every completed video paid one
// reward, and the subject's own flags stayed consistent between cycles.
#include <functional>
#include <string>

#include "host/ads/simulated_ad_networks.h"

namespace testkit {

/// The adapter under soak, in its own words.
struct SoakSubject {
    std::function<void()> request;  ///< ask for the next ad (may do nothing if one is loading)
    std::function<bool()> ready;    ///< the subject says an ad is ready to show
    std::function<void()> show;
    /// "" or which flag is inconsistent; asked after each cycle. May be left empty.
    std::function<std::string()> check;
    /// Rewards the subject has paid so far; empty when the format pays none.
    std::function<long()> rewards_paid;
    /// Moves the run on by `seconds` of real time; empty = the networks alone.
    std::function<void(double seconds)> step;
};

struct SoakReport {
    long cycles = 0;
    long shows = 0;          ///< shows the network carried out
    long refused_shows = 0;  ///< shows asked of an ad that was not loaded
    long rewards = 0;        ///< rewards the network gave
    std::string fault;       ///< the first fault seen, with its cycle
    bool passed() const { return fault.empty(); }
};

struct SoakOptions {
    long shows = 10000;
    /// A cycle that finds no ad ready within this many seconds is a fault.
    double ready_within = 30;
};

/// Switches every misbehaviour on for `network` (every callback twice, loads
/// answered after destroy, rewards twice), makes `format` fill every load
/// quickly and show briefly, then runs the cycles.
SoakReport run_ad_soak(host::ads::SimulatedAdNetworks& ads, host::ads::Network network,
                       platform::ads::AdFormat format, const SoakSubject& subject,
                       SoakOptions options = {});

}  // namespace testkit
