/*
 * Runs the seven clients over one shared simulation: a frame's time goes in through `step`, keys
 * through `take_key`, and run-script words through `steer`, which turns them into the simulation's
 * enums or returns the reason it cannot.
 */
#include "host/ads/simulated_ad_networks.h"

namespace host::ads {

SimulatedAdNetworks::SimulatedAdNetworks(engine::EventLog* log, AdProfile profile,
                                         std::uint32_t seed)
    : sim_(log, std::move(profile), seed) {}

platform::ads::AdClients SimulatedAdNetworks::clients() {
    return {&admob_,      &audience_network_, &unity_ads_, &chartboost_,
            &ironsource_, &applovin_,         &startapp_};
}

bool SimulatedAdNetworks::step(double real_dt) {
    // The cover is judged after delivery, so a close that arrives in this step frees the frame at
    // once, while a full-screen ad shown by a handler during it already holds the frame back.
    sim_.advance(real_dt);
    return sim_.covering();
}

bool SimulatedAdNetworks::take_key(bool back_key) {
    if (!sim_.covering()) return false;
    if (back_key) sim_.back_key();
    return true;
}

std::string SimulatedAdNetworks::steer(const std::string& network, const std::string& format,
                                       const std::string& how) {
    auto n = network_from_token(network);
    if (!n) return "unknown ad network " + network;
    auto f = platform::ads::format_from_token(format);
    if (!f) return "unknown ad format " + format;
    if (how == "complete" || how == "skip") {
        if (*f != AdFormat::Rewarded) return how + " steers rewarded videos only";
        sim_.steer_video(*n, how == "complete" ? VideoSteer::Complete : VideoSteer::Skip);
        return "";
    }
    if (how != "fill" && how != "nofill" && how != "default")
        return "ads takes fill, nofill, default, complete or skip";
    sim_.steer(*n, *f,
               how == "fill"     ? FillSteer::Fill
               : how == "nofill" ? FillSteer::NoFill
                                 : FillSteer::Default);
    // "default" gives a video back its drawn outcome too.
    if (how == "default" && *f == AdFormat::Rewarded) sim_.steer_video(*n, VideoSteer::Default);
    return "";
}

AdSimulation* simulation_behind(const platform::ads::AdClients& clients) {
    // The AdMob client alone tells whether the set is simulated; a null pointer or another type
    // gives null from the cast, and so null here.
    auto* admob = dynamic_cast<SimulatedAdmob*>(clients.admob);
    return admob ? &admob->simulation() : nullptr;
}

}  // namespace host::ads
