/*
 * Drives the ad simulation by a hand-turned clock and compares what an ad's listener hears with
 * what the event log records. An ad is created, loaded and shown, and the answers reach the
 * listener only while the clock is advanced, not inside the call that caused them. Steering fixes
 * the outcome of a load or a video, and the misbehaviour switches repeat, shift or delay the
 * callbacks. The two records may differ on purpose: a destroyed ad falls silent but its close is
 * still logged, and a callback told twice is one event in the log.
 */
#include "host/ads/ad_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/event_log.h"

namespace {

using host::ads::AdProfile;
using host::ads::AdSimulation;
using host::ads::FillSteer;
using host::ads::Network;
using host::ads::RewardTiming;
using host::ads::VideoSteer;
using platform::ads::AdFormat;
using platform::ads::AdListener;
using platform::ads::AdRequest;
using platform::ads::Consent;

// The request used where consent and placement do not matter to the test: personalized, at
// placement 0.
const AdRequest kAsked{Consent::Personalized, 0};

// One network, AdMob, whose every format fills after 1 s and shows for 10 s.
AdProfile one_network(double fill = 1) {
    // Networks not set here keep the fill of an empty profile, which is 0.
    AdProfile p;
    for (auto f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        auto& fp = p.at(Network::Admob, f);
        fp.fill = fill;
        // Equal ends leave no chance in the latency, so the tests can expect exact times.
        fp.latency_min = fp.latency_max = 1;
        fp.show_seconds = 10;
        fp.error = "No fill.";
    }
    return p;
}

// A simulation with an event log kept in memory and one ad whose listener
// writes what it hears, with the simulation's time, into `heard`.
struct Fixture {
    // The listener's functions hold a pointer to this object, so it must stay where it was built
    // and must not be copied or moved.
    explicit Fixture(AdProfile profile = one_network(), AdFormat format = AdFormat::Interstitial,
                     std::uint32_t seed = 1)
        : sim(&log, std::move(profile), seed) {
        // Recording has to be on before the first load, or the events the tests compare would not
        // be kept.
        log.set_recording(true);
        ad = sim.create(Network::Admob, format, "unit-1");
        sim.set_listener(ad, listener());
    }
    AdListener listener() {
        AdListener l;
        // Makes a callback that writes its name and the time rounded to a whole second, so an
        // event delivered at 12.1 s reads @12. The rounding absorbs the 0.1 s steps of the clock.
        auto note = [this](std::string what) {
            return [this, what] {
                heard.push_back(what + "@" + std::to_string(std::lround(sim.now())));
            };
        };
        l.loaded = note("loaded");
        // A failure is written with the network's text in place of the time.
        l.failed = [this](const std::string& e) { heard.push_back("failed:" + e); };
        l.shown = note("shown");
        l.closed = note("closed");
        l.rewarded = note("rewarded");
        l.clicked = note("clicked");
        return l;
    }
    // Advances in steps of 0.1 s, so 9.5 s are 95 steps. The small steps matter, since an event is
    // delivered at the step that reaches it and its note takes the clock's time then.
    void seconds(double s) {
        for (int i = 0; i < s * 10; ++i) sim.advance(0.1);
    }
    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const auto& e : log.recorded()) out.push_back(e["op"]);
        return out;
    }
    // The log is declared before the simulation because the simulation is constructed with its
    // address; members are built in this order and destroyed in reverse, so the log outlives its
    // user.
    engine::EventLog log;
    AdSimulation sim;
    AdSimulation::AdId ad;
    std::vector<std::string> heard;
};

TEST(AdSimulation, TheSameSeedReplaysTheSameEventsAndAnotherSeedDoesNot) {
    // Plays forty rounds with chance in the fill, the latency and the clicks, and returns the
    // logged events followed by the heard ones. With that many draws two seeds are very unlikely
    // to agree by accident.
    auto run = [](std::uint32_t seed) {
        AdProfile p;
        auto& f = p.at(Network::AudienceNetwork, AdFormat::Interstitial);
        f.fill = 0.5;
        f.latency_min = 0.5;
        f.latency_max = 4;
        f.click = 0.3;
        Fixture fx(p, AdFormat::Interstitial, seed);
        auto ad = fx.sim.create(Network::AudienceNetwork, AdFormat::Interstitial, "fb-1");
        fx.sim.set_listener(ad, fx.listener());
        for (int i = 0; i < 40; ++i) {
            fx.sim.load(ad, kAsked);
            // Five seconds outlast the longest latency of 4 s, so each load is answered before its
            // show. About half of them do not fill, and the refused show that follows is part of
            // the replay.
            fx.seconds(5);
            fx.sim.show(ad, kAsked);
            fx.seconds(6);
        }
        std::vector<std::string> out;
        for (const auto& e : fx.log.recorded()) out.push_back(e.dump());
        out.insert(out.end(), fx.heard.begin(), fx.heard.end());
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(AdSimulation, ALoadAnswersAfterItsLatencyFilledOrWithTheNetworksText) {
    // The last two cases steer against the profile: a fill of 0 still loads and a fill of 1 still
    // fails, so the steer wins.
    struct Case {
        double fill;
        FillSteer steer;
        const char* answer;
    };
    const Case cases[] = {
        {1, FillSteer::Default, "loaded@1"},
        {0, FillSteer::Default, "failed:No fill."},
        {0, FillSteer::Fill, "loaded@1"},
        {1, FillSteer::NoFill, "failed:No fill."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Fixture fx(one_network(c.fill));
        fx.sim.steer(Network::Admob, AdFormat::Interstitial, c.steer);
        fx.sim.load(fx.ad, kAsked);
        // The latency is 1 s: at 0.95 s nothing may have been heard, and the next 0.1 s takes the
        // clock to 1.05 s, past it.
        fx.sim.advance(0.95);
        EXPECT_TRUE(fx.heard.empty()) << "answered before its latency";
        fx.sim.advance(0.1);
        EXPECT_EQ(fx.heard, std::vector<std::string>{c.answer});
        const auto& answer = fx.log.recorded().back();
        EXPECT_EQ(answer["op"], std::string(c.answer).starts_with("loaded") ? "loaded" : "failed");
        EXPECT_EQ(answer["network"], "admob");
        EXPECT_EQ(answer["format"], "interstitial");
        EXPECT_EQ(answer["id"], "unit-1");
    }
}

TEST(AdSimulation, AFullScreenAdCoversTheGameForItsShowLengthThenCloses) {
    Fixture fx;
    // This refused show and the one after the real show make up the two counted at the end.
    // Neither is logged, as the log holds a single show.
    EXPECT_FALSE(fx.sim.show(fx.ad, kAsked)) << "nothing loaded yet";
    fx.sim.load(fx.ad, kAsked);
    fx.seconds(2);
    ASSERT_TRUE(fx.sim.show(fx.ad, kAsked));
    EXPECT_TRUE(fx.sim.covering());
    EXPECT_EQ(fx.sim.cover()->placement, 0);
    EXPECT_EQ(fx.sim.cover()->closes_at - fx.sim.cover()->shown_at, 10);
    EXPECT_FALSE(fx.sim.show(fx.ad, kAsked)) << "an ad is shown once";
    // Shown at 2 s for 10 s, the ad closes at 12 s: the clock now stands at 11.5 s and it still
    // covers, and one second later it does not.
    fx.seconds(9.5);
    EXPECT_TRUE(fx.sim.covering());
    fx.seconds(1);
    EXPECT_FALSE(fx.sim.covering());
    EXPECT_EQ(fx.heard, (std::vector<std::string>{"loaded@1", "shown@2", "closed@12"}));
    EXPECT_EQ(fx.ops(), (std::vector<std::string>{"load", "loaded", "show", "closed"}));
    EXPECT_EQ(fx.sim.stats().refused_shows, 2);
}

TEST(AdSimulation, AnAdDestroyedWhileShownStaysOnScreenButFallsSilent) {
    Fixture fx;
    fx.sim.load(fx.ad, kAsked);
    fx.seconds(2);
    fx.sim.show(fx.ad, kAsked);
    // Destroyed before the clock moves again, so not even the shown callback, which waits for the
    // next advance, is heard.
    fx.sim.destroy(fx.ad);
    fx.seconds(5);
    EXPECT_TRUE(fx.sim.covering());
    // The clock reaches 13 s, past the close at 12 s. The screen ends on time although the ad
    // object is gone.
    fx.seconds(6);
    EXPECT_FALSE(fx.sim.covering());
    EXPECT_EQ(fx.heard, std::vector<std::string>{"loaded@1"});
    EXPECT_EQ(fx.ops().back(), "closed");
}

TEST(AdSimulation, AVideoWatchedToTheEndRewardsBeforeItClosesAndASkippedOneNever) {
    struct Case {
        VideoSteer steer;
        std::vector<std::string> heard;
        const char* outcome;
    };
    // The video is shown at 2 s. Watched to the end it runs its 10 s; skipped it closes after 4 s,
    // at 6, without a reward.
    const Case cases[] = {
        {VideoSteer::Complete, {"loaded@1", "shown@2", "rewarded@12", "closed@12"}, "completed"},
        {VideoSteer::Skip, {"loaded@1", "shown@2", "closed@6"}, "skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Fixture fx(one_network(), AdFormat::Rewarded);
        fx.sim.steer_video(Network::Admob, c.steer);
        fx.sim.load(fx.ad, kAsked);
        fx.seconds(2);
        fx.sim.show(fx.ad, kAsked);
        fx.seconds(12);
        EXPECT_EQ(fx.heard, c.heard);
        EXPECT_EQ(fx.log.recorded().back()["outcome"], c.outcome);
    }
}

TEST(AdSimulation, ThePlayerClosingAVideoEarlySkipsItAndForfeitsTheReward) {
    Fixture fx(one_network(), AdFormat::Rewarded);
    // The video is steered to complete, so only the early close can take the reward away.
    fx.sim.steer_video(Network::Admob, VideoSteer::Complete);
    fx.sim.load(fx.ad, kAsked);
    fx.seconds(2);
    fx.sim.show(fx.ad, kAsked);
    fx.seconds(3);
    fx.sim.close_cover();
    // The close came at 5 s; going on to 20 s passes the planned end at 12 s, where a reward or a
    // second close left in the queue would be heard.
    fx.seconds(15);
    EXPECT_EQ(fx.heard, (std::vector<std::string>{"loaded@1", "shown@2", "closed@5"}));
    EXPECT_EQ(fx.log.recorded().back()["outcome"], "skipped");
}

TEST(AdSimulation, EachMisbehaviourSwitchBreaksTheCallbacksItsWay) {
    // The set function takes the network's switches by reference; the lambdas capture nothing, so
    // they fit a plain function pointer.
    struct Case {
        const char* name;
        void (*set)(host::ads::Misbehaviour&);
        std::vector<std::string> heard;
    };
    // The first case is the sound order that the others depart from: reward, then close, both at
    // 12 s. A late reward comes 5 s after the close, at 17, and a reward before the close comes as
    // early as the show, at 2.
    const Case cases[] = {
        {"sound",
         [](host::ads::Misbehaviour&) {},
         {"loaded@1", "shown@2", "rewarded@12", "closed@12"}},
        {"display twice",
         [](host::ads::Misbehaviour& m) { m.display_twice = true; },
         {"loaded@1", "shown@2", "shown@2", "rewarded@12", "closed@12"}},
        {"close twice",
         [](host::ads::Misbehaviour& m) { m.close_twice = true; },
         {"loaded@1", "shown@2", "rewarded@12", "closed@12", "closed@12"}},
        {"reward before close",
         [](host::ads::Misbehaviour& m) { m.reward = RewardTiming::BeforeClose; },
         {"loaded@1", "shown@2", "rewarded@2", "closed@12"}},
        {"reward after close",
         [](host::ads::Misbehaviour& m) { m.reward = RewardTiming::AfterClose; },
         {"loaded@1", "shown@2", "closed@12", "rewarded@12"}},
        {"reward twice",
         [](host::ads::Misbehaviour& m) { m.reward = RewardTiming::Twice; },
         {"loaded@1", "shown@2", "rewarded@12", "rewarded@12", "closed@12"}},
        {"late reward",
         [](host::ads::Misbehaviour& m) { m.reward = RewardTiming::Late; },
         {"loaded@1", "shown@2", "closed@12", "rewarded@17"}},
        {"every callback twice",
         [](host::ads::Misbehaviour& m) { m.every_callback_twice = true; },
         {"loaded@1", "loaded@1", "shown@2", "shown@2", "rewarded@12", "rewarded@12", "closed@12",
          "closed@12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fx(one_network(), AdFormat::Rewarded);
        c.set(fx.sim.misbehaviour(Network::Admob));
        fx.sim.steer_video(Network::Admob, VideoSteer::Complete);
        fx.sim.load(fx.ad, kAsked);
        fx.seconds(2);
        fx.sim.show(fx.ad, kAsked);
        // The clock reaches 22 s, so the late reward at 17 s is still within the test.
        fx.seconds(20);
        EXPECT_EQ(fx.heard, c.heard);
        // The log tells what the network did, once; only a doubled reward is two rewards.
        const auto ops = fx.ops();
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "show"), 1);
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "closed"), 1);
    }
}

TEST(AdSimulation, ALoadAnswerComesAfterDestroyOnlyWhenTheNetworkMisbehaves) {
    for (bool misbehaves : {false, true}) {
        SCOPED_TRACE(misbehaves);
        Fixture fx;
        // The switch is set through the returned reference, before the load it is to affect.
        fx.sim.misbehaviour(Network::Admob).load_after_destroy = misbehaves;
        fx.sim.load(fx.ad, kAsked);
        fx.sim.destroy(fx.ad);
        fx.seconds(2);
        EXPECT_EQ(fx.heard,
                  misbehaves ? std::vector<std::string>{"loaded@1"} : std::vector<std::string>{});
        // Even when the late answer says loaded, the destroyed ad holds nothing and stays idle.
        EXPECT_EQ(fx.sim.state(fx.ad), AdSimulation::State::Idle);
    }
}

TEST(AdSimulation, ASecondLoadReplacesTheFirstSoOnlyItsAnswerArrives) {
    Fixture fx;
    fx.sim.load(fx.ad, kAsked);
    fx.seconds(0.5);
    // The first answer was due at 1 s. The second load is made at 0.5 s, so its answer is due at
    // 1.5 s, which the note rounds to 2; a note at 1 would mean the first answer got through.
    fx.sim.load(fx.ad, kAsked);
    fx.seconds(3);
    EXPECT_EQ(fx.heard, std::vector<std::string>{"loaded@2"}) << "answered 1 s after the second";
    EXPECT_EQ(fx.sim.stats().loads, 2);
    // Two loads were asked but only one was answered, so only one fill is counted.
    EXPECT_EQ(fx.sim.stats().fills, 1);
}

// A reused ad object (one rewarded video per library) loaded again while its
// ad is on screen: what the network answers "loaded" it holds after the close.
TEST(AdSimulation, AnAdLoadedWhileTheLastIsOnScreenIsHeldAfterTheClose) {
    // The fill here is that of the second load; the first one fills in both cases so that there is
    // an ad to put on screen.
    struct Case {
        const char* name;
        double fill;
        AdSimulation::State after_close;
        bool shows_again;
    };
    const Case cases[] = {
        {"filled", 1, AdSimulation::State::Loaded, true},
        {"not filled", 0, AdSimulation::State::Shown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fx(one_network(1), AdFormat::Rewarded);
        fx.sim.load(fx.ad, kAsked);
        fx.seconds(2);
        ASSERT_TRUE(fx.sim.show(fx.ad, kAsked));
        // Steered only after the first ad is on screen, so the change touches the second load
        // alone.
        fx.sim.steer(Network::Admob, AdFormat::Rewarded,
                     c.fill ? FillSteer::Fill : FillSteer::NoFill);
        fx.sim.load(fx.ad, kAsked);
        fx.seconds(2);
        // The refill was answered at about 3 s, but the state tells of the ad on screen until it
        // closes at 12 s.
        EXPECT_EQ(fx.sim.state(fx.ad), AdSimulation::State::Showing) << "its screen stays";
        EXPECT_TRUE(fx.sim.covering());
        fx.seconds(10);
        EXPECT_FALSE(fx.sim.covering());
        // With a filled refill the ad goes back to loaded and can be shown at once. Without one it
        // is left as shown, its single showing used up, and a further show is refused.
        EXPECT_EQ(fx.sim.state(fx.ad), c.after_close);
        EXPECT_EQ(fx.sim.ready(Network::Admob, AdFormat::Rewarded), c.shows_again);
        EXPECT_EQ(fx.sim.show(fx.ad, kAsked), c.shows_again);
    }
}

// A withdrawal told while a video is on screen and its refill was asked with
// consent behind it: the refill is asked again without, and what shows after
// the close is that one.
TEST(AdSimulation, ARefillAskedWithConsentBehindAnAdOnScreenIsAskedAgainAtAWithdrawal) {
    // The withdrawal can find the refill in two states, already answered and held behind the
    // screen, or still under way. Both must be replaced.
    for (bool answered_before : {false, true}) {
        SCOPED_TRACE(answered_before ? "refill answered before the withdrawal" : "in flight");
        Fixture fx(one_network(1), AdFormat::Rewarded);
        fx.sim.set_consent(Network::Admob, Consent::Personalized);
        fx.sim.load(fx.ad, kAsked);
        fx.seconds(2);
        ASSERT_TRUE(fx.sim.show(fx.ad, kAsked));
        fx.sim.load(fx.ad, kAsked);
        // Two seconds are enough for the refill's latency of 1 s and leave the first ad on screen.
        if (answered_before) fx.seconds(2);
        // Marks the end of the log before the withdrawal, so that the two earlier loads, both
        // asked with consent, are not counted.
        const size_t before = fx.log.recorded().size();
        fx.sim.set_consent(Network::Admob, Consent::NonPersonalized);
        // Twelve seconds take the clock past the close at 12 s in both cases, with time for the
        // new load to be answered.
        fx.seconds(12);
        ASSERT_FALSE(fx.sim.covering());
        ASSERT_EQ(fx.sim.state(fx.ad), AdSimulation::State::Loaded);
        const auto& events = fx.log.recorded();
        int loads = 0;
        for (size_t i = before; i < events.size(); ++i)
            if (events[i]["op"] == "load") {
                ++loads;
                EXPECT_FALSE(events[i]["personalized"].get<bool>());
            }
        // Exactly one: none would leave the ad asked with consent in place, and two would ask the
        // network twice for one refill.
        EXPECT_EQ(loads, 1);
    }
}

TEST(AdSimulation, EveryEventCarriesTheConsentAndPlacementOfTheRequestBehindIt) {
    Fixture fx(one_network(), AdFormat::Rewarded);
    fx.sim.steer_video(Network::Admob, VideoSteer::Complete);
    // The load and the show differ in both consent and placement, so each event shows which of the
    // two requests it took them from. The loaded event follows the load; reward and closed follow
    // the show.
    fx.sim.load(fx.ad, AdRequest{Consent::Personalized, std::nullopt});
    fx.seconds(2);
    fx.sim.show(fx.ad, AdRequest{Consent::NonPersonalized, 4});
    fx.seconds(12);
    struct Expect {
        const char* op;
        bool personalized;
        bool has_placement;
    };
    const Expect expected[] = {{"load", true, false},
                               {"loaded", true, false},
                               {"show", false, true},
                               {"reward", false, true},
                               {"closed", false, true}};
    const auto& events = fx.log.recorded();
    // Stops the test on a different count, because the loop indexes the expected list by the
    // event's position.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(expected[i].op);
        EXPECT_EQ(events[i]["kind"], "ad");
        EXPECT_EQ(events[i]["op"], expected[i].op);
        EXPECT_EQ(events[i]["personalized"], expected[i].personalized);
        EXPECT_EQ(events[i].contains("placement"), expected[i].has_placement);
        if (expected[i].has_placement) {
            EXPECT_EQ(events[i]["placement"], 4);
        }
    }
}

TEST(AdSimulation, AListenerThatAsksAgainAtOnceWaitsForTheNextDeliveryPoint) {
    // No fill and no latency make every load fail at the first chance. If the new load were
    // answered within the same advance, its failure would ask again and the advance would not end.
    AdProfile p = one_network(0);
    p.at(Network::Admob, AdFormat::Interstitial).latency_min = 0;
    p.at(Network::Admob, AdFormat::Interstitial).latency_max = 0;
    Fixture fx(p);
    int failures = 0;
    AdListener again;
    again.failed = [&](const std::string&) {
        ++failures;
        // Loads from inside the callback, so the simulation must bear a new request while it is
        // delivering an answer.
        fx.sim.load(fx.ad, kAsked);
    };
    fx.sim.set_listener(fx.ad, again);
    fx.sim.load(fx.ad, kAsked);
    EXPECT_EQ(failures, 0) << "nothing is delivered inside a call";
    // One advance delivers one failure; the load it causes is answered by the next advance.
    fx.sim.advance(0.1);
    EXPECT_EQ(failures, 1);
    fx.sim.advance(0.1);
    EXPECT_EQ(failures, 2);
}

TEST(AdSimulation, ABannerStaysVisibleUntilHiddenAndNeverCovers) {
    Fixture fx(one_network(), AdFormat::Banner);
    fx.sim.load(fx.ad, kAsked);
    fx.seconds(2);
    EXPECT_TRUE(fx.sim.show(fx.ad, kAsked));
    EXPECT_TRUE(fx.sim.visible(fx.ad));
    EXPECT_FALSE(fx.sim.covering());
    // Far beyond the 10 s show length of the profile, which ends full-screen ads but not a banner.
    fx.seconds(60);
    EXPECT_TRUE(fx.sim.visible(fx.ad));
    // Hiding takes the banner off the screen but keeps its loaded ad, so the next show needs no
    // request and the count of loads stays at 1.
    fx.sim.hide(fx.ad);
    EXPECT_FALSE(fx.sim.visible(fx.ad));
    EXPECT_TRUE(fx.sim.show(fx.ad, kAsked)) << "a loaded banner shows again without a load";
    EXPECT_EQ(fx.sim.stats().loads, 1);
}

}  // namespace
