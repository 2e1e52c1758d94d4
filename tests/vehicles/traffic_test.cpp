/*
 * Tests AI traffic on a closed loop of waypoints. The first test checks where TrafficRoute puts
 * its cars and what components they carry; the second runs a minute of simulated driving and
 * watches each car on each frame for stalls, drifting off the loop and bumps. Both build a Route
 * from the same points as a reference for the geometry.
 */
#include <algorithm>

#include "platform/physics/coords.h"
#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/drive_controller.h"
#include "platform/vehicles/route.h"
#include "platform/vehicles/traffic_route.h"
#include "tests/physics/physics_fixture.h"

using engine::GameObject;
using engine::Scene;
using engine::Vec3;
using vehicles::AIDriver;

namespace {

// A town block: 80 x 50 with a waypoint halfway along each long side.
const std::vector<Vec3> kBlock = {{0, 0, 0},   {0, 0, 40},  {0, 0, 80},
                                  {50, 0, 80}, {50, 0, 40}, {50, 0, 0}};

// Finds the nearest point of each segment by projecting p onto it and keeps the smallest distance.
// The projection counts in world units, which needs segment_direction to have length 1. For p =
// (3, 0, 20) the first segment gives t = 20 and a distance of 3.
float distance_to_route(const vehicles::Route& route, Vec3 p) {
    float best = 1e9f;
    for (size_t i = 0; i < route.segment_count(); ++i) {
        Vec3 a = route.points()[i];
        Vec3 u = route.segment_direction(i);
        // The clamp keeps the nearest point on the segment. For p = (0, 0, -5) the first segment
        // gives t = -5, held at 0, so the distance is 5 to its corner and not 0 to the endless
        // line.
        float t = std::clamp((p.x - a.x) * u.x + (p.z - a.z) * u.z, 0.0f, route.segment_length(i));
        best = std::min(best, planar_distance(p, a + u * t));
    }
    return best;
}

}  // namespace

TEST_F(PhysicsTest, TrafficCarsAreSpacedAlongTheLoopFacingAlongItReadyToDrive) {
    std::vector<GameObject*> cars;
    build([&](Scene& s) {
        GameObject& parent = s.create("Traffic");
        cars = vehicles::TrafficRoute::spawn(parent, kBlock, 4, 7.0f);
    });
    ASSERT_EQ(cars.size(), 4u);
    EXPECT_EQ(engine.find_with_tag("TrafficCar").size(), 4u);
    vehicles::Route route(kBlock, true);  // 260 long: a car every 65 units
    // The third car is 130 units along, 80 up and 50 across, exactly on a corner. It has to take
    // the direction of the segment that begins there, hence yaw 180. The fourth, at 195, is 65
    // units down from z = 80, at z = 15.
    const Vec3 expected[] = {{0, 0, 0}, {0, 0, 65}, {50, 0, 80}, {50, 0, 15}};
    const float yaws[] = {0, 0, 180, 180};
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(planar_distance(cars[i]->position(), expected[i]), 1e-3f);
        EXPECT_NEAR(physics::yaw_delta(yaws[i], cars[i]->euler_angles().y), 0.0f, 1e-3f);
        EXPECT_EQ(cars[i]->parent()->name(), "Traffic");
        ASSERT_NE(cars[i]->get_component<physics::RigidBody>(), nullptr);
        ASSERT_NE(cars[i]->get_component<physics::BoxCollider>(), nullptr);
        EXPECT_TRUE(cars[i]->get_component<vehicles::DriveController>()->ai_controlled);
        auto* ai = cars[i]->get_component<AIDriver>();
        EXPECT_TRUE(ai->loop);
        // It drives on towards the end of the segment it starts on.
        Vec3 next = kBlock[ai->current_index()];
        Vec3 to = next - cars[i]->position();
        // A positive dot product means the next waypoint lies ahead, so the car need not turn back
        // to reach it.
        EXPECT_GT(to.x * cars[i]->forward().x + to.z * cars[i]->forward().z, 0.0f);
    }
}

// Minutes of traffic in a small town: every car keeps going round, none stuck behind another.
TEST_F(PhysicsTest, TrafficKeepsLoopingForAMinuteWithoutAnyCarStuck) {
    std::vector<GameObject*> cars;
    build([&](Scene&) {
        vehicles::TrafficRoute traffic;
        traffic.waypoints = kBlock;
        traffic.count = 7;
        traffic.target_speed = 8;
        // The recorders feed contacts(), which the last check of this test expects to be empty.
        traffic.decorate = [this](GameObject& car, int i) {
            recorder(car, "car" + std::to_string(i));
        };
        cars = traffic.spawn(engine);
        // One slower car makes the others catch up and queue behind it.
        cars[3]->get_component<AIDriver>()->target_speed = 5;
    });
    vehicles::Route route(kBlock, true);
    std::vector<long> reached(cars.size(), 0);
    std::vector<double> last_progress(cars.size(), 0);
    double worst_wait = 0;
    float worst_off_route = 0;
    // 60 frames a second for 60 seconds.
    for (int f = 0; f < 60 * 60; ++f) {
        frames(1);
        for (size_t i = 0; i < cars.size(); ++i) {
            long now = cars[i]->get_component<AIDriver>()->waypoints_reached();
            if (now != reached[i]) {
                reached[i] = now;
                last_progress[i] = engine.time();
            }
            // Measured on each frame, not only when a waypoint is reached, so a car that stops for
            // good is noticed too.
            worst_wait = std::max(worst_wait, engine.time() - last_progress[i]);
            worst_off_route =
                std::max(worst_off_route, distance_to_route(route, cars[i]->position()));
        }
    }
    // The longest leg is 50 units: even the slow car passes a waypoint every 12 s or so.
    EXPECT_LT(worst_wait, 15.0);
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        // The loop has six waypoints, so six reached make one lap. At 5 units/s the slow car
        // covers about 300 of the 260 units needed.
        EXPECT_GE(reached[i], 6) << "at least a lap in a minute";
    }
    EXPECT_LT(worst_off_route, 4.0f) << "pushed off the loop";
    // The message is built only when the check fails, so contacts()[0] is not read from an empty
    // list.
    EXPECT_TRUE(contacts().empty()) << contacts().size() << " bumps, first " << contacts()[0];
}
