// How a mission ends: winning (coins, time bonus, the next level, the freeze), losing to
// traffic, running out of time, and the result operations the scene's controls call.
#include "tests/mission/mission_scene.h"
#include "tests/support/recording_ad_layer.h"

namespace {

// Checks what follows the end of a mission: pay, unlocking, panels, the freeze and the
// interstitial requests. Store values and meter settings are written before begin(), because the
// scene reads them as it starts. Some tests play the whole mission through pick_up() and
// drop_off(), while others call the Gameplay methods directly to reach one rule without driving.
// Results are read from the store, the registry's panels, the engine's time scale and the calls
// kept by RecordingAdLayer.
class WinTest : public MissionSceneTest {
  protected:
    /// Plays the whole mission up to the success panel.
    void win() {
        pick_up();
        drop_off();
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later checks still run and may fail as well.
        ASSERT_GT(steps_until([this] { return won(); }), 0);
    }
};

TEST_F(WinTest, PaysFiveHundredShowsTheBalanceAndFreezesTheGameTwoSecondsLater) {
    store.set_int("TotalEarning", 1234);
    begin();
    win();
    // 1234 + 500 = 1734: the pay is added to the stored balance, and the label shows the new
    // total.
    EXPECT_EQ(store.get_int("TotalEarning", 0), 1734);
    EXPECT_EQ(m.registry->ShowCashCoins->text, "1734");
    EXPECT_EQ(engine.time_scale(), 1);
    // 1.9 s and then 2.1 s after the win bracket the two-second delay before the freeze.
    run_seconds(1.9);
    EXPECT_EQ(engine.time_scale(), 1);
    run_seconds(0.2);
    EXPECT_EQ(engine.time_scale(), 0);
    EXPECT_TRUE(test_support::RecordingAdLayer::calls().empty())
        << "the win itself asks for no interstitial";
}

TEST_F(WinTest, AWinInTheLastSecondsGetsTenMoreAndDoesNotTimeOut) {
    begin();
    pick_up();
    drop_off();
    m.timer->totalTime = 10.5f;  // the win comes 9 s later, with 1.5 s left
    ASSERT_GT(steps_until([this] { return won(); }), 0);
    // 10.5 - 9 = 1.5 s are left at the win, and the ten added seconds make 11.5.
    EXPECT_NEAR(m.timer->totalTime, 11.5f, 0.05f);
    run_seconds(5);
    EXPECT_EQ(engine.time_scale(), 0);
    EXPECT_FALSE(m.registry->TimeOut_Panel->active_self());
    // The flag is true here although the time-out panel is hidden, so a true value does not mean
    // that time ran out.
    EXPECT_TRUE(m.timer->TimeOut);
    // 11.5 - 2 = 9.5. The clock stops with the time scale, so the other three of the five seconds
    // run above take nothing off.
    EXPECT_NEAR(m.timer->totalTime, 9.5f, 0.05f) << "frozen 2 s after the win";
}

TEST_F(WinTest, RunningOutOfTimeWhileThePassengersLeaveTimesOutAndTheWinNeverComes) {
    begin();
    pick_up();
    drop_off();
    // Alighting needs 9 s, so the clock runs out first and its freeze holds the pending win.
    m.timer->totalTime = 3;
    run_seconds(3.1);
    EXPECT_TRUE(m.registry->TimeOut_Panel->active_self());
    EXPECT_EQ(engine.time_scale(), 0);
    // These 1800 frames pass at time scale 0, so the remaining alighting time never elapses and
    // nothing is paid.
    frames(60 * 30);
    EXPECT_FALSE(won());
    EXPECT_EQ(store.get_int("TotalEarning", 0), 0);
}

TEST_F(WinTest, WinningTheLastLevelHidesTheNextMissionButton) {
    // Levels are indexed from 0 and the scene has three, so 2 is the last one.
    store.set_int("Selected_Level", 2);
    store.set_int("UnlockedLevel", 3);
    begin();
    win();
    EXPECT_FALSE(m.next_mission_button().active_self());
}

TEST_F(WinTest, WinningAnyOtherLevelKeepsTheNextMissionButton) {
    store.set_int("Selected_Level", 1);
    store.set_int("UnlockedLevel", 2);
    begin();
    win();
    EXPECT_TRUE(m.next_mission_button().active_self());
}

// The selected level is an index from 0, while the unlocked value counts open levels. In these
// cases the count rises only when selected + 1 equals unlocked: 0 with 1 gives 2, but 1 with 3
// stays 3.
struct UnlockCase {
    int selected, unlocked;
    int unlocked_after;
    const char* line;
};

class UnlockTest : public MissionSceneTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, OpensTheNextLevelOnlyWhenTheHighestOpenLevelWasWon) {
    const UnlockCase& c = GetParam();
    store.set_int("Selected_Level", c.selected);
    store.set_int("UnlockedLevel", c.unlocked);
    begin();
    // Drops the lines logged at mission start, so that the comparison below can demand exactly the
    // three lines of Success().
    clear_events();
    m.gameplay->Success();
    EXPECT_EQ(store.get_int("UnlockedLevel", 0), c.unlocked_after);
    EXPECT_EQ(store.get_int("TotalEarning", 0), 500) << "every win pays";
    EXPECT_EQ(logs(), (std::vector<std::string>{"Unlocked Level = " + std::to_string(c.unlocked),
                                                "Level = " + std::to_string(c.selected), c.line}));
}

INSTANTIATE_TEST_SUITE_P(Levels, UnlockTest,
                         ::testing::Values(UnlockCase{0, 1, 2, "Level PLus ho raha hy"},
                                           UnlockCase{2, 3, 4, "Level PLus ho raha hy"},
                                           UnlockCase{0, 3, 3, "Level PLus Nahi ho raha"},
                                           UnlockCase{1, 3, 3, "Level PLus Nahi ho raha"},
                                           UnlockCase{0, 0, 0, "Level PLus Nahi ho raha"}));

// ---------------------------------------------------------------- traffic

struct MeterCase {
    float min, max, start;
    int hits;
    float value_after;
    bool failed;
};

class DamageMeterTest : public MissionSceneTest, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(DamageMeterTest, EachTrafficHitTakesHalfAndOnlyExactlyZeroFails) {
    const MeterCase& c = GetParam();
    // The meter's range and start value go in before begin(), which builds the slider from them.
    m.meter_min = c.min;
    m.meter_max = c.max;
    m.meter_start = c.start;
    begin();
    // Calls the handler directly, so the number of hits is exact and does not depend on physics
    // contacts.
    for (int i = 0; i < c.hits; ++i) m.gameplay->on_collision_enter(*m.traffic);
    EXPECT_NEAR(m.registry->ParkingSlider->value(), c.value_after, 1e-5);
    EXPECT_EQ(m.registry->Fail_Panel->active_self(), c.failed);
    EXPECT_EQ(engine.time_scale(), c.failed ? 0 : 1);
    EXPECT_TRUE(test_support::RecordingAdLayer::calls().empty())
        << "losing to traffic asks for no interstitial";
}

// Each hit subtracts 0.5 and the slider clamps at its minimum. From 0.7 with minimum 0, two hits
// go 0.2, then 0, and fail. With minimum 0.2 the value stops at 0.2 and never fails. With minimum
// -1, 0.7 goes 0.2, -0.3, -0.8, stepping over zero without failing.
INSTANTIATE_TEST_SUITE_P(
    Meters, DamageMeterTest,
    ::testing::Values(MeterCase{0, 1, 1, 1, 0.5f, false}, MeterCase{0, 1, 1, 2, 0, true},
                      MeterCase{0, 1, 0.7f, 2, 0, true}, MeterCase{0.2f, 1, 1, 6, 0.2f, false},
                      MeterCase{-1, 1, 1, 2, 0, true}, MeterCase{-1, 1, 0.7f, 3, -0.8f, false}));

class TrafficTest : public MissionSceneTest {};

TEST_F(TrafficTest, OnlyTrafficCountsAsDamage) {
    begin();
    m.gameplay->on_collision_enter(*m.pedestrian);
    m.gameplay->on_collision_enter(m.pick_zone());
    EXPECT_EQ(m.registry->ParkingSlider->value(), 1);
}

TEST_F(TrafficTest, ARealCrashIntoTrafficReachesTheControllerThroughTheBus) {
    begin();
    m.traffic->add_component<physics::RigidBody>().set_mass(4);
    m.traffic->add_component<physics::BoxCollider>(engine::Vec3{2, 1, 4});
    m.traffic->set_position(m.bus().position() + engine::Vec3{0, 0, 3});
    step(2);
    // Two steps of contact cost a single half, so a lasting contact counts as one hit.
    EXPECT_EQ(m.registry->ParkingSlider->value(), 0.5f);
}

TEST_F(TrafficTest, CrashesWhilePassengersBoardCanFailTheMission) {
    begin();
    pick_up();
    // Four of the nine boarding seconds have passed, so five are still pending when the second hit
    // freezes the game.
    run_seconds(4);
    m.gameplay->on_collision_enter(*m.traffic);
    m.gameplay->on_collision_enter(*m.traffic);
    EXPECT_TRUE(m.registry->Fail_Panel->active_self());
    EXPECT_EQ(engine.time_scale(), 0);
    frames(60 * 30);
    EXPECT_TRUE(boarding()) << "the frozen game never finishes boarding";
    EXPECT_FALSE(m.drop_zone().active_self());
}

TEST_F(TrafficTest, APauseDuringBoardingHoldsItUntilResumed) {
    begin();
    pick_up();
    run_seconds(5);
    engine.set_time_scale(0);
    frames(60 * 30);
    EXPECT_TRUE(boarding());
    engine.set_time_scale(1);
    // 5 + 3.9 = 8.9 s of play, and the next 0.2 s cross the nine-second mark. The paused frames in
    // between add nothing.
    run_seconds(3.9);
    EXPECT_TRUE(boarding());
    run_seconds(0.2);
    EXPECT_FALSE(boarding());
}

// ---------------------------------------------------------------- result operations

struct ResultCase {
    const char* name;
    void (Gameplay::*operation)();
    // Pointers to members let the table name an operation and a panel before any scene exists. The
    // test applies them to the objects of the mission it starts.
    engine::GameObject* GameObj::*panel;
};

class ResultOperationTest : public MissionSceneTest,
                            public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultOperationTest, ShowsItsPanelFreezesAndAsksForTheGameplayInterstitial) {
    const ResultCase& c = GetParam();
    begin();
    Gameplay& gameplay = *m.gameplay;
    (gameplay.*c.operation)();
    EXPECT_TRUE((m.registry->*c.panel)->active_self());
    EXPECT_EQ(engine.time_scale(), 0);
    // Exactly one request is expected. Winning by play and losing to traffic make none, so the
    // request belongs to these operations.
    EXPECT_EQ(test_support::RecordingAdLayer::calls(), std::vector<std::string>{"showAd:gp"});
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ResultOperationTest,
    ::testing::Values(ResultCase{"Sucess", &Gameplay::Sucess, &GameObj::Sucess_PanelSucess_Panel},
                      ResultCase{"Fail", &Gameplay::Fail, &GameObj::Fail_Panel},
                      ResultCase{"TimeOut", &Gameplay::TimeOut, &GameObj::TimeOut_Panel}),
    [](const auto& info) { return std::string(info.param.name); });

class SuccessPanelTest : public MissionSceneTest {};

TEST_F(SuccessPanelTest, ShownFromTheLastLevelItOffersNoNextMission) {
    // Only the selected level is stored: the button depends on the level being played, not on the
    // unlocked count.
    store.set_int("Selected_Level", 2);
    begin();
    m.gameplay->Sucess();
    EXPECT_FALSE(m.next_mission_button().active_self());
}

}  // namespace
