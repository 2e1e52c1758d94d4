/*
 * Runs cars through simulated time under keys, on-screen axes or AI input and checks the speed,
 * yaw and position that come out. The scene is built first, then input is set and time is run with
 * seconds() or frames(), and only then are the controller and body read. Input stays as set until
 * a later line changes it, so the steps within a test build on each other and can't be reordered
 * freely.
 */
#include "platform/vehicles/drive_controller.h"
#include "platform/physics/coords.h"
#include "tests/physics/physics_fixture.h"

using engine::GameObject;
using engine::Key;
using engine::Scene;
using engine::Vec3;
using vehicles::DriveController;

namespace {

/// One player car "Car" (2 x 4.5) at the origin facing `yaw`, on open ground.
class DriveTest : public PhysicsTest {
  protected:
    // Must come first in each test of this fixture: the three pointers below are null until the
    // scene is built.
    void make(float yaw = 0) {
        build([=, this](Scene& s) {
            car = &place(s, "Car", "Player", {0, 0, 0}, yaw);
            body = &add_box_body(*car, {2, 1, 4.5f});
            drive = &car->add_component<DriveController>();
        });
    }
    void hold(Key key, bool on = true) { engine.input().set_key(key, on); }
    void axis(const std::string& name, float v) { engine.input().set_axis(name, v); }

    GameObject* car = nullptr;
    physics::RigidBody* body = nullptr;
    DriveController* drive = nullptr;
};

}  // namespace

// Uses the plain physics fixture because it needs four cars; one held key drives them all, so
// heading is the only difference between them.
TEST_F(PhysicsTest, ThrottleDrivesAlongTheObjectsForwardUpToMaxSpeed) {
    const float yaws[] = {0.0f, 90.0f, 225.0f, -60.0f};
    std::vector<GameObject*> cars;
    build([&](Scene& s) {
        for (int i = 0; i < 4; ++i) {  // far apart, so they never meet
            GameObject& car =
                place(s, "Car" + std::to_string(i), "Player", {i * 200.0f, 0, 0}, yaws[i]);
            add_box_body(car, {2, 1, 4.5f});
            car.add_component<DriveController>();
            cars.push_back(&car);
        }
    });
    engine.input().set_key(Key::Up, true);
    seconds(4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(yaws[i]);
        auto* drive = cars[i]->get_component<DriveController>();
        EXPECT_NEAR(drive->speed(), drive->max_speed, 0.05f) << "6 units/s^2 for 4 s, capped at 12";
        Vec3 forward = engine::yaw_forward(yaws[i]);
        Vec3 moved = cars[i]->position() - Vec3{i * 200.0f, 0, 0};
        // The dot product with the forward vector is the distance covered ahead: 2 s up to speed
        // gives 12 units and 2 s at 12 units/s gives 24, about 36 in all, well over the 20 asked
        // for.
        EXPECT_GT(moved.x * forward.x + moved.z * forward.z, 20.0f);
        // The cross product with the unit forward vector is the drift to the side, whatever the
        // heading.
        EXPECT_LT(std::abs(moved.x * forward.z - moved.z * forward.x), 0.01f) << "nothing sideways";
        EXPECT_NEAR(physics::yaw_delta(yaws[i], cars[i]->euler_angles().y), 0.0f, 0.01f);
    }
}

TEST_F(DriveTest, DownBrakesWhileRollingForwardAndReversesOnceStopped) {
    make();
    hold(Key::W);
    seconds(1);
    float fast = drive->speed();
    ASSERT_GT(fast, 5.0f);
    hold(Key::W, false);
    hold(Key::S);
    // Kept short on purpose: at 14 units/s^2 a car doing about 6 units/s stops in some 0.43 s, and
    // the check for a speed still above zero needs it rolling.
    frames(6);  // 0.1 s of full brake: 1.4 units/s less, and not yet backwards
    EXPECT_LT(drive->speed(), fast - 1.0f);
    EXPECT_GT(drive->speed(), 0.0f);
    seconds(2);
    EXPECT_LT(drive->speed(), -3.0f) << "stopped, then reversing";
    EXPECT_GE(drive->speed(), -drive->max_reverse_speed - 1e-3f);
    // Speeding up evenly from rest for 1 s covers about fast / 2, so ending below that shows the
    // car has backed up past the point where braking began.
    EXPECT_LT(car->position().z, fast * 0.5f);
}

TEST_F(DriveTest, SteeringTurnsRightWithPositiveYawAtARateProportionalToSpeed) {
    make();
    hold(Key::D);
    seconds(0.5);
    EXPECT_NEAR(car->euler_angles().y, 0.0f, 1e-4f) << "a car at rest does not turn";

    // The same wheel angle at two speeds: the yaw rate doubles with the speed.
    float rates[2];
    for (int i = 0; i < 2; ++i) {
        // The speed cap sets the test speed: 3 s of throttle is ample to reach 3 and then 6
        // units/s, so the yaw rate is measured at a steady speed with D still held.
        drive->max_speed = i == 0 ? 3.0f : 6.0f;
        hold(Key::Up);
        seconds(3);
        float before = car->euler_angles().y;
        seconds(0.2);
        rates[i] = physics::yaw_delta(before, car->euler_angles().y) / 0.2f;
    }
    EXPECT_GT(rates[0], 0.0f) << "right is clockwise";
    EXPECT_NEAR(rates[1] / rates[0], 2.0f, 0.1f);
    // Bicycle: speed / wheelbase * tan(max steer).
    float expected = engine::to_degrees(6.0f / drive->wheelbase *
                                        std::tan(engine::to_radians(drive->max_steer_angle)));
    EXPECT_NEAR(rates[1], expected, expected * 0.05f);
}

TEST_F(DriveTest, OnScreenAxesDriveWhenTheKeyboardIsSilentAndTheKeyboardWins) {
    make();
    axis("Vertical", 1);
    axis("Horizontal", -1);
    seconds(1);
    EXPECT_GT(drive->speed(), 4.0f);
    EXPECT_LT(physics::yaw_delta(0, car->euler_angles().y), -5.0f) << "steered left";

    hold(Key::Right);  // keyboard overrides the axis
    // Taken before any time runs, with the car already turned left, so the check below measures
    // only the turn made after the key took over from the axis still at -1.
    float yaw = car->euler_angles().y;
    seconds(0.5);
    EXPECT_GT(physics::yaw_delta(yaw, car->euler_angles().y), 5.0f);

    hold(Key::Right, false);
    axis("Horizontal", 0);
    axis("Vertical", 0);
    axis("Brake", 1);
    seconds(1);
    EXPECT_NEAR(drive->speed(), 0.0f, 1e-3f) << "the brake axis stops the car";
}

TEST_F(DriveTest, ClosedInputGateIgnoresThePlayerAndBrakesToAStopButNotTheAI) {
    make();
    hold(Key::Up);
    seconds(1.5);
    ASSERT_GT(drive->speed(), 6.0f);
    // Up stays held from before, so coming to a stop shows that the closed gate drops the throttle
    // as well as the steering.
    drive->input_gate_open = false;
    hold(Key::Left);
    seconds(1);
    EXPECT_NEAR(drive->speed(), 0.0f, 1e-3f);
    EXPECT_NEAR(physics::yaw_delta(0, car->euler_angles().y), 0.0f, 1.0f) << "steering ignored";
    Vec3 at = car->position();
    seconds(1);
    EXPECT_LT(planar_distance(car->position(), at), 1e-3f) << "and it stays stopped";

    drive->ai_controlled = true;
    // Set once and still in force for the whole second that follows, with the gate still closed.
    drive->set_ai_input(1, 0, 0);
    seconds(1);
    EXPECT_GT(drive->speed(), 5.0f) << "the gate is the player's only";
}

TEST_F(DriveTest, WithTheEngineOffThereIsNoDriveForceFromAnyInput) {
    make();
    drive->engine_running = false;
    hold(Key::Up);
    seconds(1);
    EXPECT_NEAR(drive->speed(), 0.0f, 1e-4f);
    drive->ai_controlled = true;
    drive->set_ai_input(1, 0, 0);
    seconds(1);
    EXPECT_NEAR(drive->speed(), 0.0f, 1e-4f);

    // Rolling when the engine stops: it coasts down instead of holding its speed.
    drive->engine_running = true;
    // The AI throttle set above still applies, so the car picks up speed without new input.
    seconds(1);
    float rolling = drive->speed();
    drive->engine_running = false;
    seconds(1);
    EXPECT_LT(drive->speed(), rolling - 0.5f);
    // Still rolling after 1 s, so the engine being off slows the car far more gently than the 14
    // units/s^2 of full brake, which would have stopped it.
    EXPECT_GT(drive->speed(), 0.0f);
}

TEST_F(DriveTest, GripKillsMostSidewaysVelocityEachStep) {
    make();
    body->set_velocity({5, 0, 0});  // straight sideways for a car facing +z
    frames(2);                      // one step
    // One step leaves a tenth of the sideways speed, 5 to 0.5; the further steps in 0.2 s take it
    // below the 0.001 checked next.
    EXPECT_NEAR(body->velocity().x, 0.5f, 0.05f);
    seconds(0.2);
    EXPECT_LT(std::abs(body->velocity().x), 1e-3f);
}

TEST_F(DriveTest, WithALateralLimitTheLockShrinksWithSpeedAndTheWheelsCentreAtTheirOwnRate) {
    make();
    drive->wheelbase = 5;
    drive->max_steer_angle = 45;
    drive->lateral_accel_limit = 5;
    drive->steer_rate = 75;
    drive->centre_rate = 150;
    struct Case {
        float speed, lock;
    };
    // speed^2 / (wheelbase / tan(lock)) stays within 5 units/s^2; walking pace gets full lock.
    for (Case c : {Case{0, 45}, Case{5, 45}, Case{10, 14.04f}, Case{-10, 14.04f}}) {
        SCOPED_TRACE(c.speed);
        // The lock is atan(limit * wheelbase / speed^2), capped at 45: at 10 units/s atan(25 /
        // 100) is 14.04 degrees, and at 5 atan(25 / 25) is just 45, the speed where the limit
        // begins to bite. Reversing at -10 gives the same lock as going forward.
        EXPECT_NEAR(drive->lock_at(c.speed), c.lock, 0.05f);
    }
    hold(Key::D);
    seconds(0.3);  // about 22 degrees at 75 degrees/s, a physics step either way
    EXPECT_NEAR(drive->steer_angle(), 22.5f, 1.6f);
    seconds(0.6);
    // 0.9 s at 75 degrees/s would be 67.5, so the angle has run into the lock and can be compared
    // exactly.
    EXPECT_FLOAT_EQ(drive->steer_angle(), 45.0f) << "full lock at rest";
    hold(Key::D, false);
    seconds(0.2);  // about 30 degrees back at 150 degrees/s
    EXPECT_NEAR(drive->steer_angle(), 15.0f, 3.1f);
}
