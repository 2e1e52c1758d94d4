// Traffic and walkers far from the camera rest and take up again near it: a resting car is
// carried round its route at its cruising speed, placed and not driven, and comes back moving;
// what another behaviour switched off stays off.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/rigid_body.h"
#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/distant_sleep.h"
#include "platform/vehicles/drive_controller.h"
#include "platform/vehicles/traffic_route.h"
#include "tests/physics/physics_fixture.h"

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

namespace {

// A long straight loop along z: out at x = 0, back at x = 20.
const std::vector<Vec3> kLoop{{0, 0, 0}, {0, 0, 1000}, {20, 0, 1000}, {20, 0, 0}};

class DistantSleepTest : public PhysicsTest {
  protected:
    void SetUp() override {
        build([&](Scene& s) {
            camera = &s.create("Camera");
            GameObject& traffic = s.create("Traffic");
            car = vehicles::TrafficRoute::spawn(traffic, kLoop, 1, 8.0f).front();
            rest = &s.create("Rest").add_component<vehicles::DistantSleep>();
            rest->centre = camera;
            rest->watch(*car,
                        {car->get_component<vehicles::AIDriver>(),
                         car->get_component<vehicles::DriveController>()},
                        car->get_component<physics::RigidBody>(),
                        car->get_component<vehicles::AIDriver>());
        });
    }
    float z() const { return car->position().z; }
    float speed() const { return car->get_component<vehicles::DriveController>()->speed(); }

    GameObject* camera = nullptr;
    GameObject* car = nullptr;
    vehicles::DistantSleep* rest = nullptr;
};

TEST_F(DistantSleepTest, AFarCarIsCarriedAlongItsLaneAndComesBackMoving) {
    seconds(3);
    EXPECT_EQ(rest->resting(), 0) << "near the camera it drives";
    camera->set_position({0, 0, -500});
    seconds(0.2);
    ASSERT_EQ(rest->resting(), 1);
    EXPECT_FALSE(car->get_component<vehicles::AIDriver>()->enabled());
    const float from = z();
    seconds(10.05);
    EXPECT_NEAR(z() - from, 80, 9) << "carried at its cruising speed, a second at a time";
    EXPECT_NEAR(car->position().x, 0, 0.01f) << "on its lane";
    EXPECT_TRUE(car->get_component<physics::RigidBody>()->is_sleeping());
    camera->set_position(car->position());
    seconds(0.2);
    EXPECT_EQ(rest->resting(), 0);
    EXPECT_TRUE(car->get_component<vehicles::AIDriver>()->enabled());
    EXPECT_GT(speed(), 6) << "it comes into view moving";
}

TEST_F(DistantSleepTest, ACarStoppedForGoodRestsWhereItStandsAndStaysStopped) {
    // Another behaviour stops the car near the camera: its driver is switched off.
    auto* ai = car->get_component<vehicles::AIDriver>();
    seconds(1);
    ai->set_enabled(false);
    seconds(4);
    camera->set_position({0, 0, -500});
    seconds(0.2);
    ASSERT_EQ(rest->resting(), 1);
    const float at = z();
    seconds(10);
    EXPECT_NEAR(z(), at, 0.01f) << "not carried on";
    camera->set_position(car->position());
    seconds(2);
    EXPECT_EQ(rest->resting(), 0);
    EXPECT_FALSE(ai->enabled()) << "left as the other behaviour set it";
    EXPECT_TRUE(car->get_component<vehicles::DriveController>()->enabled());
    EXPECT_LT(std::abs(speed()), 0.5f);
}

}  // namespace
