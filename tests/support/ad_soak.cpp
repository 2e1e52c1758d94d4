/*
 * Puts an ad adapter through repeated cycles of request, wait, show and wait for the screen to
 * clear, against a simulated network told to misbehave. The network's own counters act as the
 * referee: they are read around each show and compared with what the subject claims. A fault ends
 * the run, and the report then holds totals counted from the start of the soak.
 */
#include "tests/support/ad_soak.h"

namespace testkit {

using host::ads::AdSimulation;

SoakReport run_ad_soak(host::ads::SimulatedAdNetworks& ads, host::ads::Network network,
                       platform::ads::AdFormat format, const SoakSubject& subject,
                       SoakOptions options) {
    constexpr double kFrame = 1.0 / 60;
    AdSimulation& sim = ads.simulation();
    // These are references into the caller's simulation, so the settings stay in force after the
    // return.
    host::ads::Misbehaviour& m = sim.misbehaviour(network);
    m.every_callback_twice = true;
    m.display_twice = true;
    m.close_twice = true;
    m.load_after_destroy = true;
    m.reward = host::ads::RewardTiming::AtEnd;
    sim.steer(network, format, host::ads::FillSteer::Fill);
    host::ads::FormatProfile& f = sim.format_profile(network, format);
    // Equal limits fix the load time at 0.05 seconds, which is three frames of 1/60.
    f.latency_min = f.latency_max = 0.05;
    f.show_seconds = 0.2;
    if (format == platform::ads::AdFormat::Rewarded)
        sim.steer_video(network, host::ads::VideoSteer::Complete);

    auto step = [&](double s) {
        if (subject.step)
            subject.step(s);
        else
            ads.step(s);
    };
    const AdSimulation::Stats before = sim.stats();
    const long paid_before = subject.rewards_paid ? subject.rewards_paid() : 0;
    SoakReport report;
    auto fail = [&](const std::string& why) {
        report.fault = "cycle " + std::to_string(report.cycles) + ": " + why;
    };
    // A fault before or at the show breaks out and leaves cycles at its index, say 4. One found
    // after the show still counts its cycle, giving 5.
    for (; report.cycles < options.shows && report.passed(); ++report.cycles) {
        double waited = 0;
        subject.request();
        while (!subject.ready()) {
            if (waited >= options.ready_within) {
                fail("no ad ready within " + std::to_string(options.ready_within) + " s");
                break;
            }
            step(kFrame);
            waited += kFrame;
        }
        if (!report.passed()) break;
        const long shows = sim.stats().shows, refused = sim.stats().refused_shows;
        subject.show();
        if (sim.stats().refused_shows != refused) {
            fail("the subject showed an ad the network had not loaded");
            break;
        }
        if (sim.stats().shows != shows + 1) {
            fail("one show asked, " + std::to_string(sim.stats().shows - shows) + " carried out");
            break;
        }
        // Banners and native ads stay; full-screen ads go by themselves.
        for (double t = 0; ads.covering() && t < 600; t += kFrame) step(kFrame);
        // For a banner, which does not cover the screen, this is the only step between the show
        // and the checks.
        step(kFrame);
        if (subject.check)
            if (std::string why = subject.check(); !why.empty()) fail(why);
        if (subject.rewards_paid) {
            // Both sides count from the start of the soak, so an extra or lost payment shows in
            // the cycle where it happens.
            long paid = subject.rewards_paid() - paid_before;
            long given = sim.stats().rewards - before.rewards;
            if (paid != given)
                fail(std::to_string(given) + " rewards given, " + std::to_string(paid) + " paid");
        }
    }
    report.shows = sim.stats().shows - before.shows;
    report.refused_shows = sim.stats().refused_shows - before.refused_shows;
    report.rewards = sim.stats().rewards - before.rewards;
    return report;
}

}  // namespace testkit
