/*
 * Presses a player's bus against an AI-driven traffic car and checks when the contact makes the
 * car stop for good. The fixture builds the car with its body, drive, AI driver and StopingCar,
 * and the tests report contacts by calling the collision handlers themselves. While a touch lasts,
 * each frame drains the meter in currHealth by about 0.0011, and running out switches off the AI
 * and the engine and raises the drag. The tests run a frame or more before the first contact, then
 * count frames from there.
 */
#include "game/mission/stoping_car.h"

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_2d.h"
#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/drive_controller.h"
#include "tests/mission/mission_fixture.h"

namespace {

// Holds the car under test and the two objects that can touch it. The bus and the wall have no
// colliders, so contacts come only from the tests' own calls and their frame counts stay exact.
class StoppableCarTest : public MissionTest {
  protected:
    void SetUp() override {
        engine.set_physics(std::make_unique<physics::PhysicsWorld2D>());
        start_scene([this](engine::Scene& s) {
            car = &s.create("EnemeyCar");
            car->set_tag("TrafficCar");
            body = &car->add_component<physics::RigidBody>();
            car->add_component<physics::BoxCollider>(engine::Vec3{2, 1, 4});
            drive = &car->add_component<vehicles::DriveController>();
            // Lets the AI driver steer this car instead of player input. Its waypoints lie
            // straight ahead on +z, far enough away to keep it busy.
            drive->ai_controlled = true;
            ai = &car->add_component<vehicles::AIDriver>();
            ai->set_waypoints({{0, 0, 100}, {0, 0, 200}});
            stopper = &car->add_component<StopingCar>();
            stopper->EnemeyCar = car;
            bus = &s.create("Bus");
            bus->set_tag("Player");
            other = &s.create("Wall");
        });
    }
    // Requires all four signs at once. It is not the opposite of stopped(): a car that is only
    // half shut down, say with its AI off but its engine running, satisfies neither.
    bool driving() const {
        return ai->enabled() && drive->engine_running && body->drag() == 0 &&
               stopper->AfterCollsion;
    }
    bool stopped() const {
        return !ai->enabled() && !drive->engine_running && body->drag() == 1 &&
               !stopper->AfterCollsion;
    }

    engine::GameObject* car = nullptr;
    engine::GameObject* bus = nullptr;
    engine::GameObject* other = nullptr;
    physics::RigidBody* body = nullptr;
    vehicles::DriveController* drive = nullptr;
    vehicles::AIDriver* ai = nullptr;
    StopingCar* stopper = nullptr;
};

TEST_F(StoppableCarTest, StopsOnExactlyThe910thFrameOfContact) {
    frames(1);
    stopper->on_collision_enter(*bus);
    EXPECT_TRUE(stopper->carTouch);
    EXPECT_EQ(log_count("Collide with car"), 1);

    // With 0.0011 gone per frame, 909 frames take 0.9999 of the full 1.0 and leave about 0.0001,
    // so the car must still be driving.
    frames(909);
    EXPECT_TRUE(driving());
    EXPECT_GT(stopper->currHealth, 0);
    EXPECT_EQ(log_count("Collide Achive"), 0);
    // The value logged after the first drain, 1 - 0.0011.
    EXPECT_TRUE(logged("Damage Start TotalValue0.9989"));

    frames(1);
    EXPECT_TRUE(stopped());
    // The 910th drain overshoots to about -0.001. The meter itself is held at 0, while HealthValue
    // keeps the negative result.
    EXPECT_EQ(stopper->currHealth, 0);
    EXPECT_LT(stopper->HealthValue, 0);
    EXPECT_EQ(log_count("Collide Achive"), 1);
    // Float rounding accumulated over 910 subtractions is part of this text, so changing the
    // drain's arithmetic or its order can break the match even if the stop still falls on the same
    // frame.
    EXPECT_EQ(log_count("Damage Start HealthValue" + std::string("-0.001003169")), 1);
}

TEST_F(StoppableCarTest, StayingPressedOnAfterTheStopRepeatsTheStopAndChangesNothing) {
    frames(1);
    stopper->on_collision_enter(*bus);
    frames(910);
    ASSERT_TRUE(stopped());
    frames(5);
    EXPECT_TRUE(stopped());
    EXPECT_EQ(stopper->currHealth, 0);
    // One line for the stop itself and one for each of the 5 further frames of contact, since the
    // stop is carried out again while the touch lasts.
    EXPECT_EQ(log_count("Collide Achive"), 6);
}

TEST_F(StoppableCarTest, LettingGoAfter909FramesLeavesItDrivingAndTheDrainResumesOnTheNextTouch) {
    frames(1);
    stopper->on_collision_enter(*bus);
    frames(909);
    stopper->on_collision_exit(*bus);
    EXPECT_FALSE(stopper->carTouch);
    EXPECT_EQ(log_count("Car Exit from Collide"), 1);
    float left = stopper->currHealth;
    // What is left is less than one frame's drain of 0.0011, so a single frame of a later touch is
    // enough to finish it.
    EXPECT_NEAR(left, 0.0001f, 1e-5);

    frames(100);
    EXPECT_TRUE(driving());
    // The meter neither refills nor drains between touches, which is why the frames of separate
    // touches add up.
    EXPECT_EQ(stopper->currHealth, left);

    stopper->on_collision_enter(*bus);
    frames(1);
    EXPECT_TRUE(stopped()) << "the 910th frame of contact, counted across both touches";
}

TEST_F(StoppableCarTest, OnceStoppedANewContactDoesNotCount) {
    frames(1);
    stopper->on_collision_enter(*bus);
    frames(910);
    stopper->on_collision_exit(*bus);
    long achieved = log_count("Collide Achive");

    stopper->on_collision_enter(*bus);
    // A stopped car refuses the new touch: carTouch stays false and the contact line is not logged
    // a second time, so the frames that follow repeat nothing.
    EXPECT_FALSE(stopper->carTouch);
    EXPECT_EQ(log_count("Collide with car"), 1);
    frames(50);
    EXPECT_EQ(log_count("Collide Achive"), achieved);
    EXPECT_EQ(stopper->currHealth, 0);
}

TEST_F(StoppableCarTest, OnlyThePlayerDrainsItButAnyContactEndIsLogged) {
    frames(1);
    stopper->on_collision_enter(*other);
    EXPECT_FALSE(stopper->carTouch);
    frames(20);
    EXPECT_EQ(stopper->currHealth, 1.0f);

    stopper->on_collision_enter(*bus);
    // The exit handler logs for whichever object leaves, but only the player's exit ends the
    // touch.
    stopper->on_collision_exit(*other);
    EXPECT_TRUE(stopper->carTouch) << "another object leaving does not end the player's touch";
    EXPECT_EQ(log_count("Car Exit from Collide"), 1);
}

TEST_F(StoppableCarTest, TheMeterStartsFullFromTheScenesMaximum) {
    auto& o = engine.create_object("Other");
    auto& s = o.add_component<StopingCar>();
    // No frame has run since the component was added, so on an active object the meter is filled
    // at once.
    EXPECT_EQ(s.currHealth, 1.0f);

    auto& hidden = engine.create_object("Hidden");
    // Adding the component to an inactive object puts off the filling until activation, which
    // leaves time to set maxHealth first. The meter then starts from 0.25 instead of the default
    // 1.
    hidden.set_active(false);
    auto& weak = hidden.add_component<StopingCar>();
    weak.maxHealth = 0.25f;
    hidden.set_active(true);
    EXPECT_EQ(weak.currHealth, 0.25f);
}

TEST_F(StoppableCarTest, AStoppedCarRollsToAHalt) {
    frames(60);  // the AI gets the car going
    ASSERT_GT(drive->speed(), 0.5f);
    stopper->on_collision_enter(*bus);
    frames(910);
    ASSERT_TRUE(stopped());
    // Drag takes the speed off gradually, so the car gets ten seconds to roll out after the engine
    // stops.
    frames(60 * 10);
    EXPECT_NEAR(drive->speed(), 0, 1e-3);
}

}  // namespace
