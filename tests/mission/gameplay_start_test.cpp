// Mission start: which level and vehicle, where the bus starts, what is shown, sound and time.
#include "tests/mission/mission_scene.h"

namespace {

// Checks how a mission sets itself up from the stored level and vehicle, and how it clears the
// pause and silence left by an earlier one. Values go into the store before begin(), since
// Gameplay picks its level, bus, start pose and pick-up bay as it starts. start_mission() is used
// instead of begin() where a test must change the engine's state before the first frame runs.
// Later tests advance play time to check the delayed hiding of the mission statement, and one
// starts Gameplay with no registry at all.
class MissionStartTest : public MissionSceneTest {};

TEST_F(MissionStartTest, AFreshInstallDrivesVehicleZeroFromLevelZerosStartPose) {
    begin();
    EXPECT_EQ(m.gameplay->Level_Index, 0);
    EXPECT_EQ(m.gameplay->Vehicle_index, 0);
    EXPECT_TRUE(logged("Selected_Cars0"));

    EXPECT_TRUE(m.vehicle(0).active_self());
    EXPECT_FALSE(m.vehicle(1).active_self());
    EXPECT_EQ(m.vehicle(0).position(), (engine::Vec3{0, 0, -40}));
    EXPECT_EQ(m.vehicle(0).euler_angles().y, 0);
    for (int n = 0; n < MissionScene::kLevels; ++n) {
        EXPECT_FALSE(m.registry->Drop_Collider[n]->active_self()) << n;
        // Only the chosen level's pick-up bay is open at the start, and every drop-off bay is
        // hidden until its passengers have boarded.
        EXPECT_EQ(m.registry->Pick_Collider[n]->active_self(), n == 0) << n;
    }
    EXPECT_EQ(m.camera_follow().target, &m.vehicle(0)) << "the camera tracks the shown bus";
    EXPECT_FALSE(m.gameplay->is_last_level());
}

TEST_F(MissionStartTest, TheStoredLevelAndVehicleChooseTheBusAndItsStartPose) {
    store.set_int("Selected_Level", 2);
    store.set_int("Selected_Cars", 1);
    begin();
    EXPECT_TRUE(logged("Selected_Cars1"));
    EXPECT_FALSE(m.vehicle(0).active_self());
    EXPECT_TRUE(m.vehicle(1).active_self());
    // Start poses lie 200 units apart along x, so level 2 starts at 2 x 200 = 400.
    EXPECT_EQ(m.vehicle(1).position(), (engine::Vec3{400, 0, -40}));
    EXPECT_TRUE(m.registry->Pick_Collider[2]->active_self());
    EXPECT_FALSE(m.registry->Pick_Collider[0]->active_self());
    EXPECT_TRUE(m.gameplay->is_last_level());

    // The body starts where the object was put, not where the hidden bus used to be.
    step(5);
    // Physics steps could pull the bus back to a stale body position, so the pose is checked again
    // after five of them.
    EXPECT_NEAR(m.vehicle(1).position().x, 400, 1e-3);
    EXPECT_NEAR(m.vehicle(1).position().z, -40, 1e-3);
}

struct OutOfRange {
    int stored_level, stored_vehicle;
    int level, vehicle;
    const char* line;  // the one line saying what was played instead, or "" for none
};

class MissionStartOutOfRangeTest : public MissionSceneTest,
                                   public ::testing::WithParamInterface<OutOfRange> {};

// The two indices are corrected differently: a level goes to the nearest valid one, so 12 plays 2
// and -1 plays 0, while a vehicle out of range falls back to 0 from either side.
TEST_P(MissionStartOutOfRangeTest, PlaysTheNearestLevelAndTheFirstVehicleAndSaysSo) {
    const OutOfRange& c = GetParam();
    store.set_int("Selected_Level", c.stored_level);
    store.set_int("Selected_Cars", c.stored_vehicle);
    begin();
    EXPECT_EQ(m.gameplay->Level_Index, c.level);
    EXPECT_EQ(m.gameplay->Vehicle_index, c.vehicle);
    EXPECT_TRUE(m.vehicle(c.vehicle).active_self());
    EXPECT_TRUE(m.registry->Pick_Collider[c.level]->active_self());
    EXPECT_EQ(m.vehicle(c.vehicle).position(), (engine::Vec3{200.0f * c.level, 0, -40}));
    // Exactly one line must report the replacement, so repeating the message on later frames would
    // fail here.
    EXPECT_EQ(log_count(c.line), 1);
    for (const std::string& line : logs())
        EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
    EXPECT_EQ(store.get_int("Selected_Level", 0), c.stored_level) << "the store is left alone";
}

// Each row puts one index out of range. The row with level 12 and vehicle 1 shows that correcting
// the level leaves a valid vehicle as it was.
INSTANTIATE_TEST_SUITE_P(
    Indices, MissionStartOutOfRangeTest,
    ::testing::Values(OutOfRange{3, 0, 2, 0, "Selected_Level 3 has no level; playing level 2"},
                      OutOfRange{12, 1, 2, 1, "Selected_Level 12 has no level; playing level 2"},
                      OutOfRange{-1, 0, 0, 0, "Selected_Level -1 has no level; playing level 0"},
                      OutOfRange{1, 2, 1, 0, "Selected_Cars 2 has no vehicle; driving vehicle 0"},
                      OutOfRange{0, -4, 0, 0,
                                 "Selected_Cars -4 has no vehicle; driving vehicle 0"}));

TEST_F(MissionStartTest, LastLevelPlayedForAnIndexPastTheEndCountsAsTheLastLevel) {
    store.set_int("Selected_Level", 12);
    begin();
    // The answer comes from the corrected index 2, not from the stored 12.
    EXPECT_TRUE(m.gameplay->is_last_level());
}

TEST_F(MissionStartTest, UnpausesTheGameAndBringsTheSoundBackEvenAfterATimeOut) {
    start_mission();
    // What a time-out and a pause leave behind for the next mission.
    engine.audio_listener().volume = 0;
    engine.audio_listener().paused = true;
    engine.set_time_scale(0);
    // A single frame must restore everything even though it begins at time scale 0, so the reset
    // cannot wait on a scaled delay.
    frames(1, kStep);
    EXPECT_EQ(engine.audio_listener().volume, 1);
    EXPECT_FALSE(engine.audio_listener().paused);
    EXPECT_EQ(engine.time_scale(), 1);
}

TEST_F(MissionStartTest, RestartingAfterATimeOutIsNotSilent) {
    begin();
    m.timer->totalTime = 0.1f;
    // Half a second outlasts the 0.1 s left on the clock. The time-out also mutes the listener,
    // which belongs to the engine and so outlives the scene loaded below.
    run_seconds(0.5);
    ASSERT_TRUE(m.registry->TimeOut_Panel->active_self());
    ASSERT_EQ(engine.audio_listener().volume, 0);

    engine.load_scene("Gameplay");  // what the restart button does
    frames(1, kStep);               // the load takes effect at the end of this frame
    frames(1, kStep);
    EXPECT_EQ(engine.audio_listener().volume, 1);
    EXPECT_EQ(engine.time_scale(), 1);
    EXPECT_FALSE(m.registry->TimeOut_Panel->active_self()) << "a fresh scene";
}

TEST_F(MissionStartTest, TheMissionStatementGoesAfterNineSecondsOfPlay) {
    begin();
    // 8.9 s and then 9.1 s of play bracket the moment the statement is hidden.
    run_seconds(8.9);
    EXPECT_TRUE(m.registry->Mission_State->active_self());
    run_seconds(0.2);
    EXPECT_FALSE(m.registry->Mission_State->active_self());
}

TEST_F(MissionStartTest, APauseHoldsTheMissionsDelayedCalls) {
    begin();
    run_seconds(4);
    engine.set_time_scale(0);
    // These 1800 frames would far exceed the nine seconds if the delay counted paused time.
    frames(60 * 30);
    EXPECT_TRUE(m.registry->Mission_State->active_self());
    engine.set_time_scale(1);
    // 4 + 4.9 = 8.9 s of play, so the statement is still up, and the next 0.2 s take it past nine.
    run_seconds(4.9);
    EXPECT_TRUE(m.registry->Mission_State->active_self());
    run_seconds(0.2);
    EXPECT_FALSE(m.registry->Mission_State->active_self());
}

TEST_F(MissionStartTest, AMissingRegistryIsOneLogLineNotACrash) {
    // The scene below is made by hand with nothing but Gameplay in it, so the test installs the
    // physics world itself.
    engine.set_physics(std::make_unique<physics::PhysicsWorld2D>());
    start_scene(
        [this](engine::Scene& s) { m.gameplay = &s.create("Gameplay").add_component<Gameplay>(); });
    frames(3, kStep);
    auto all = logs();
    // One line after three frames means the missing registry is reported once, not on every frame.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0].find("Gameplay.Game_Manager is not set"), std::string::npos) << all[0];
    EXPECT_EQ(engine.time_scale(), 1);
}

}  // namespace
