// The bus's sounds follow the drive and the mission: the engine's pitch the speed, the
// indicator the stops, the crash each knock.
#include "game/mission/bus_sounds.h"
#include "tests/mission/mission_scene.h"

namespace {

// Every bus in the scene gets its own BusSounds, but the tests look at bus 0 through sounds while
// drive_at moves m.bus(), so they rely on the mission driving bus 0.
class BusSoundsTest : public MissionSceneTest {
  protected:
    void begin_with_sounds() {
        engine.set_physics(std::make_unique<physics::PhysicsWorld2D>());
        start_scene([this](engine::Scene& s) {
            m.build(s);
            // The bus that is not driven is wired the same way, so its silence in the last test
            // comes from its state and not from a missing source.
            for (int i = 0; i < MissionScene::kVehicles; ++i) {
                engine::GameObject& bus = m.vehicle(i);
                auto& b = bus.add_component<BusSounds>();
                b.Engine = &bus.create_child("EngineSound")
                                .add_component<engine::AudioSource>("engine", true);
                b.Indicator = &bus.create_child("Indicator")
                                   .add_component<engine::AudioSource>("indicator", true);
                b.Crash =
                    &bus.create_child("CrashSound").add_component<engine::AudioSource>("crash");
                if (i == 0) sounds = &b;
            }
        });
        frames(1, kStep);
    }
    // Writes the velocity straight to the body along the bus's heading, so a negative speed means
    // backing up, then steps once so that BusSounds can react to it.
    void drive_at(float speed) {
        m.body().set_velocity(m.bus().forward() * speed);
        step();
    }

    BusSounds* sounds = nullptr;
};

TEST_F(BusSoundsTest, TheEnginesPitchRisesWithTheSpeedFromIdleToTopAndGoesQuietWhenFrozen) {
    begin_with_sounds();
    step();
    ASSERT_TRUE(sounds->Engine->is_playing());
    EXPECT_NEAR(sounds->Engine->pitch, BusSounds::kIdlePitch, 0.01f);
    const float top = m.drive().max_speed;
    float last = 0;
    // Each share must sound higher than the one before, which checks the rise without fixing the
    // shape of the curve.
    for (float share : {0.25f, 0.5f, 0.75f}) {
        drive_at(share * top);
        EXPECT_GT(sounds->Engine->pitch, last) << share;
        last = sounds->Engine->pitch;
    }
    drive_at(top * 3);  // pushed past its top speed: the pitch stays at the top
    EXPECT_NEAR(sounds->Engine->pitch, BusSounds::kTopPitch, 0.01f);
    drive_at(-0.5f * top);
    EXPECT_GT(sounds->Engine->pitch, BusSounds::kIdlePitch) << "backing up is not idling";
    EXPECT_GT(sounds->Engine->volume, 0.4f);

    // The frame still runs with game time stopped, and the sound has to mute itself in that frame.
    engine.set_time_scale(0);
    frames(1);
    EXPECT_EQ(sounds->Engine->volume, 0);
    engine.set_time_scale(1);
    frames(1);
    EXPECT_GT(sounds->Engine->volume, 0);
}

TEST_F(BusSoundsTest, TheIndicatorTicksWhileTheBusPullsInAndAWhileAfterItPullsAway) {
    begin_with_sounds();
    step();
    EXPECT_FALSE(sounds->Indicator->is_playing()) << "nothing to indicate on the open road";
    drive_into(m.pick_zone());
    step(3);
    EXPECT_TRUE(sounds->Indicator->is_playing()) << "the ring is filling";
    // This puts the bus 40 units from the bay's centre, while the trigger reaches only 6. The ring
    // had not filled, so the ticking must stop without any pull-away time.
    drive_out_of(m.pick_zone());
    step(3);
    EXPECT_FALSE(sounds->Indicator->is_playing()) << "left the bay";

    pick_up();
    ASSERT_GT(steps_until([this] { return m.drop_zone().active_self(); }), 0);  // boarded
    step();
    EXPECT_TRUE(sounds->Indicator->is_playing()) << "pulling away from the stop";
    // The two waits end half a second before and half a second after kPullAwaySeconds, so the
    // single step already taken and the rounding to whole steps cannot change the result.
    run_seconds(BusSounds::kPullAwaySeconds - 0.5);
    EXPECT_TRUE(sounds->Indicator->is_playing());
    run_seconds(1);
    EXPECT_FALSE(sounds->Indicator->is_playing());
}

TEST_F(BusSoundsTest, EachKnockCrashesOnceAndARattleInsideTheGapDoesNotRepeatIt) {
    begin_with_sounds();
    drive_at(m.drive().max_speed);
    // The contact is handed in directly, so no real collision is needed and the speed at the knock
    // stays the one just set.
    sounds->on_collision_enter(*m.traffic);
    EXPECT_EQ(sounds->Crash->play_count(), 1);
    EXPECT_NEAR(sounds->Crash->volume, 1, 0.05f) << "at top speed, the loudest";
    step();
    // A different object is hit here, which shows that the gap is shared by all contacts and not
    // kept per object.
    sounds->on_collision_enter(*m.pedestrian);
    EXPECT_EQ(sounds->Crash->play_count(), 1) << "the same knock rattling";
    run_seconds(BusSounds::kCrashGap);
    sounds->on_collision_enter(*m.pedestrian);
    EXPECT_EQ(sounds->Crash->play_count(), 2);
}

TEST_F(BusSoundsTest, AHiddenBusFallsSilent) {
    begin_with_sounds();
    step();
    ASSERT_TRUE(sounds->Engine->is_playing());
    m.bus().set_active(false);
    // No frame runs after the bus is hidden, so the sound must stop with the deactivation itself.
    EXPECT_FALSE(sounds->Engine->is_playing());
    EXPECT_FALSE(m.vehicle(1).get_component<BusSounds>()->Engine->is_playing())
        << "the buses the mission does not drive make no sound";
}

}  // namespace
