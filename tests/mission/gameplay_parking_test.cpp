// Parking in the bays: the fill ring, the pick-up and the drop-off with their timings.
#include <cstdlib>

#include "tests/mission/mission_scene.h"

namespace {

// Drives a bus through the pick-up and drop-off bays of a simulated mission and checks the ring,
// the parked state and the timed boarding and alighting. Each test calls begin() first, then
// drives into a bay itself to count physics steps or uses pick_up() and drop_off() to reach the
// passengers. The registry's x grows by 0.15 a step and the ring shows x / 50, so 333 steps give
// 49.95 and the 334th completes it. The drop-off bay appears only once boarding ends, so
// drop_off() comes after pick_up().
class ParkingTest : public MissionSceneTest {
  protected:
    /// Log lines of fill steps (each logs the accumulator as a bare number).
    long fill_lines() const {
        long n = 0;
        for (const std::string& line : logs()) {
            char* end = nullptr;
            std::strtof(line.c_str(), &end);
            // A line counts only if strtof consumed it to its terminator. The empty check is
            // needed because an empty string also leaves end on the terminator.
            if (!line.empty() && *end == '\0') ++n;
        }
        return n;
    }
};

TEST_F(ParkingTest, TheRingFillsOnePhysicsStepAtATimeAndCompletesOnThe334thStep) {
    begin();
    drive_into(m.pick_zone());
    int first = steps_until([this] { return m.registry->Parking_Img->enabled(); }, 5);
    ASSERT_GT(first, 0) << "the bay never noticed the bus";
    EXPECT_EQ(m.registry->x, 0.15f);
    // One step of 0.15 out of 50 is 0.003.
    EXPECT_FLOAT_EQ(ring(), 0.003f);

    // The step that first showed the ring already counts as one stay, so 332 more make 333: 333 x
    // 0.15 = 49.95, and 49.95 / 50 = 0.999.
    step(332);  // 333 stays so far
    EXPECT_FALSE(boarding());
    EXPECT_NEAR(ring(), 0.999f, 1e-5);
    EXPECT_EQ(fill_lines(), 333) << "one fill per physics step";

    step();
    EXPECT_TRUE(boarding()) << "full on the 334th stay";
    EXPECT_EQ(ring(), 1.0f);
    EXPECT_EQ(fill_lines(), 334);
    EXPECT_TRUE(logged("0.15"));
    // The exact sum would be 50.1. The logged value carries the rounding of 334 single-precision
    // additions, so changing how x is accumulated changes this text.
    EXPECT_TRUE(logged("50.10013"));

    step(100);
    EXPECT_EQ(fill_lines(), 334) << "the hidden bay stops filling";
}

TEST_F(ParkingTest, LeavingTheBayEmptiesTheRingSoItStartsAgainFromEmpty) {
    begin();
    drive_into(m.pick_zone());
    // 300 x 0.15 = 45, and 45 / 50 = 0.9, which leaves the ring short of full when the bus drives
    // out.
    step(300);  // about 90 %
    ASSERT_GT(ring(), 0.89f);
    drive_out_of(m.pick_zone());
    step();
    EXPECT_FALSE(m.registry->Parking_Img->enabled());
    EXPECT_EQ(m.registry->x, 0);
    EXPECT_EQ(m.registry->Y, 0);

    drive_into(m.pick_zone());
    int steps = steps_until([this] { return boarding(); });
    EXPECT_GE(steps, 334) << "a full ring's worth of stay again";
    // The upper bound leaves two steps of slack for the bay to notice the bus. A ring that kept
    // its 90 % would finish after about 34 steps and miss the lower bound.
    EXPECT_LE(steps, 336);
}

TEST_F(ParkingTest, TouchingTheBayAgainAndAgainNeverCompletesTheRing) {
    begin();
    for (int i = 0; i < 10; ++i) {
        drive_into(m.pick_zone());
        // One visit reaches about 60 %, since 200 x 0.15 = 30 of 50. Ten visits add up to some
        // 2000 steps, so any fill carried over between visits would complete the ring.
        step(200);
        drive_out_of(m.pick_zone());
        step(2);
    }
    EXPECT_FALSE(boarding());
    EXPECT_TRUE(m.pick_zone().active_self());
}

TEST_F(ParkingTest, TheFullRingParksTheBusAndLetsThePassengersBoard) {
    begin();
    run_seconds(2);  // let the camera settle behind the bus first
    drive_into(m.pick_zone());
    // x first exceeds 49.9 at 49.95, because 332 stays give only 49.8. The single step below is
    // therefore the completing one, and the velocity set before it has to be cancelled by the
    // parking itself.
    ASSERT_GT(steps_until([this] { return m.registry->x > 49.9f; }), 0);  // 333 stays
    m.body().set_velocity({0, 0, 5});  // still rolling as the ring completes
    step();
    ASSERT_TRUE(boarding());
    run_seconds(1);

    const GameObj& g = *m.registry;
    EXPECT_TRUE(m.body().is_sleeping());
    EXPECT_EQ(m.body().velocity(), (engine::Vec3{0, 0, 0}));
    EXPECT_NEAR(m.bus().position().x, 0, 1e-3);
    EXPECT_NEAR(m.bus().position().z, 0, 1e-3);
    EXPECT_NEAR(m.bus().euler_angles().y, 90, 1e-3) << "snapped to the bay's pose";
    EXPECT_EQ(g.Bus_Camera_Follow->position(), g.Camera_Spawn_P1[0]->position());
    EXPECT_EQ(g.Bus_Camera_Follow->euler_angles(), g.Camera_Spawn_P1[0]->euler_angles());
    EXPECT_FALSE(m.drive().input_gate_open);
    EXPECT_FALSE(m.camera_follow().enabled());
    EXPECT_FALSE(m.pick_zone().active_self());
    EXPECT_FALSE(g.Parking_Img->enabled());
    EXPECT_FALSE(g.Drive_Canvas->active_self());
    EXPECT_TRUE(m.doors().enabled());
    // The marker's children swap as soon as the bus parks, while the drop-off bay itself stays
    // hidden until boarding is over.
    EXPECT_FALSE(g.Map_Marker->child(0)->active_self());
    EXPECT_TRUE(g.Map_Marker->child(1)->active_self());
    EXPECT_TRUE(g.Open_Door->active_self());
    EXPECT_FALSE(m.drop_zone().active_self());
}

TEST_F(ParkingTest, BoardingTakesNineSecondsWithTheDoorSoundsOnCue) {
    begin();
    pick_up();
    const GameObj& g = *m.registry;
    // The checks sit on either side of each cue, counted from the end of pick_up(): 2.9 and 3.1 s,
    // 7.9 and 8.1 s, then 8.8 and 9.1 s.
    run_seconds(2.9);
    EXPECT_TRUE(g.Open_Door->active_self());
    run_seconds(0.2);  // 3 s: both door sounds off
    EXPECT_FALSE(g.Open_Door->active_self());
    EXPECT_FALSE(g.Close_Door->active_self());
    run_seconds(4.8);
    EXPECT_FALSE(g.Close_Door->active_self());
    run_seconds(0.2);  // 8 s: the doors close
    EXPECT_TRUE(g.Close_Door->active_self());
    run_seconds(0.7);
    EXPECT_TRUE(boarding());
    EXPECT_FALSE(m.drop_zone().active_self());

    run_seconds(0.3);  // 9 s: on to the drop-off
    EXPECT_FALSE(boarding());
    EXPECT_TRUE(m.drop_zone().active_self());
    EXPECT_FALSE(m.body().is_sleeping());
    EXPECT_TRUE(m.drive().input_gate_open);
    EXPECT_TRUE(m.camera_follow().enabled());
    EXPECT_TRUE(g.Drive_Canvas->active_self());
    EXPECT_FALSE(m.doors().enabled());
    // Both bays fill the same x, so it must be back at zero before the drop-off ring starts.
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.Y, 0);
}

TEST_F(ParkingTest, TheDropOffRingCompletesLikeThePickUpsAndStartsEmpty) {
    begin();
    pick_up();
    ASSERT_GT(steps_until([this] { return m.drop_zone().active_self(); }), 0);
    drive_into(m.drop_zone());
    // If x still held the pick-up's 50.1, this ring would complete on the first stay instead of
    // needing a full 334.
    int steps = steps_until([this] { return alighting(); });
    EXPECT_GE(steps, 334);
    EXPECT_LE(steps, 335);
}

TEST_F(ParkingTest, TheFullDropOffRingParksTheBusAndLetsThePassengersLeave) {
    begin();
    pick_up();
    drop_off();
    run_seconds(1);

    const GameObj& g = *m.registry;
    EXPECT_TRUE(m.body().is_sleeping());
    EXPECT_EQ(m.body().velocity(), (engine::Vec3{0, 0, 0}));
    EXPECT_NEAR(m.bus().position().x, 60, 1e-3);
    EXPECT_NEAR(m.bus().euler_angles().y, 180, 1e-3);
    // The camera takes its pose from the P2 spawn points here, where the pick-up uses P1.
    EXPECT_EQ(g.Bus_Camera_Follow->position(), g.Camera_Spawn_P2[0]->position());
    EXPECT_FALSE(m.drive().input_gate_open);
    EXPECT_FALSE(m.camera_follow().enabled());
    EXPECT_FALSE(g.Parking_Img->enabled());
    EXPECT_FALSE(m.drop_zone().active_self());
    EXPECT_FALSE(g.Drive_Canvas->active_self());
    EXPECT_TRUE(m.doors().enabled());
    EXPECT_TRUE(g.Open_Door->active_self());
    EXPECT_FALSE(m.pick_zone().active_self());
}

TEST_F(ParkingTest, AlightingTakesNineSecondsThenTheMissionIsWon) {
    begin();
    pick_up();
    drop_off();
    const GameObj& g = *m.registry;
    run_seconds(8.9);
    EXPECT_FALSE(won());
    EXPECT_TRUE(alighting());
    // Boarding switches this object off at 3 s, but during alighting it is still on at 8.9 s,
    // together with Close_Door.
    EXPECT_TRUE(g.Open_Door->active_self());
    EXPECT_TRUE(g.Close_Door->active_self());

    run_seconds(0.2);  // 9 s
    EXPECT_TRUE(won());
    EXPECT_FALSE(alighting());
    EXPECT_TRUE(m.camera_follow().enabled());
    EXPECT_TRUE(g.Drive_Canvas->active_self());
    EXPECT_FALSE(m.doors().enabled());
    EXPECT_TRUE(g.Complete_Sound->active_self());
    EXPECT_FALSE(m.body().is_sleeping());
    EXPECT_FALSE(m.drive().input_gate_open) << "a won mission is not driven on";
}

}  // namespace
