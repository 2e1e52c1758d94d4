/*
 * Puts AI-driven cars into a simulated world, steps it frame by frame, and checks where they go
 * and how they behave around other objects. Each test places a car with a route, lets time run
 * through frames() or seconds(), then reads the route state from AIDriver and the speed and pedals
 * from DriveController. The tests cover following a route, coming to a stop, keeping behind
 * traffic, recoiling from a collision and giving way.
 */
#include <algorithm>
#include <cmath>

#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/drive_controller.h"
#include "tests/physics/physics_fixture.h"

using engine::GameObject;
using engine::Scene;
using engine::Vec3;
using vehicles::AIDriver;
using vehicles::DriveController;

namespace {

// The default length of 4.5 is also relied on as plain numbers further down: 4.6 as the smallest
// gap between two car centres and 2.25 as the distance from centre to nose. Change them together.
struct CarSpec {
    Vec3 size{2, 1, 4.5f};
    float wheelbase = 2.6f;
    float max_speed = 12;
};

/// An AI car placed at `pos` facing `yaw` with the given route.
class AITest : public PhysicsTest {
  protected:
    // The car is tagged "Player", not "TrafficCar", so a test that needs traffic places separate
    // objects for it. The returned reference belongs to a component of the car, and tests keep its
    // address for use after the scene is built.
    AIDriver& make_car(Scene& s, const std::string& name, Vec3 pos, float yaw,
                       std::vector<Vec3> route, bool loop, CarSpec spec = {}) {
        GameObject& car = place(s, name, "Player", pos, yaw);
        add_box_body(car, spec.size);
        auto& drive = car.add_component<DriveController>();
        drive.ai_controlled = true;
        drive.wheelbase = spec.wheelbase;
        drive.max_speed = spec.max_speed;
        auto& ai = car.add_component<AIDriver>();
        ai.loop = loop;
        ai.set_waypoints(std::move(route));
        return ai;
    }
    /// The four corners of the object's footprint of `size` (x across, z along).
    static std::vector<Vec3> corners(const GameObject& o, Vec3 size) {
        std::vector<Vec3> out;
        // Half the size in each direction, turned by the object's yaw: a 2.5 by 10 bus at yaw 0
        // gives points 1.25 to each side and 5 ahead and behind. Height is ignored.
        for (float sx : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f})
                out.push_back(o.position() + engine::rotate_yaw({sx * size.x, 0, sz * size.z},
                                                                o.euler_angles().y));
        return out;
    }
};

/// A road of `width` along the polyline: each segment's rectangle, extended by half the width at
/// both ends so the corners are filled in.
struct Road {
    std::vector<Vec3> points;
    float width;
    bool contains(Vec3 p) const {
        // Writing the bound as i + 1 keeps an empty list from wrapping below zero; with fewer than
        // two points nothing counts as road.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            Vec3 a = points[i], b = points[i + 1];
            Vec3 d = b - a;
            // Neighbouring points must differ in x or z, since the length is used as a divisor.
            float len = std::hypot(d.x, d.z);
            Vec3 u{d.x / len, 0, d.z / len};
            Vec3 r = p - a;
            float along = r.x * u.x + r.z * u.z;
            // The cross product with a unit vector gives the distance from the centre line. On a
            // road 10 wide from z 0 to z 60, the point x 4, z 63 has along 63 and across 4, so it
            // is inside: the segment reaches to z 65.
            float across = std::abs(r.x * u.z - r.z * u.x);
            if (along >= -width / 2 && along <= len + width / 2 && across <= width / 2) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(AITest, LoopsRoundItsWaypointsInOrder) {
    AIDriver* ai = nullptr;
    build([&](Scene& s) {
        ai = &make_car(s, "Car", {0, 0, 0}, 0, {{0, 0, 30}, {30, 0, 30}, {30, 0, 0}, {0, 0, 0}},
                       true);
    });
    // Seeded with the starting index, so the list grows only when the target changes, and six
    // entries mean five waypoints passed.
    std::vector<size_t> visited{ai->current_index()};
    for (int i = 0; i < 60 * 40; ++i) {
        frames(1);
        if (ai->current_index() != visited.back()) visited.push_back(ai->current_index());
    }
    // 120 units a lap at up to 8 units/s with four turns: more than one lap in 40 s.
    ASSERT_GE(visited.size(), 6u);
    // The index is sampled every frame, so a skipped or repeated waypoint shows up here. The
    // remainder covers the wrap from index 3 back to 0.
    for (size_t i = 1; i < visited.size(); ++i)
        EXPECT_EQ(visited[i], (visited[i - 1] + 1) % 4) << "step " << i;
    EXPECT_FALSE(ai->finished()) << "a loop never finishes";
    EXPECT_GE(ai->waypoints_reached(), 5);
}

TEST_F(AITest, OpenRouteFinishesAtItsLastWaypointAndCoastsOn) {
    AIDriver* ai = nullptr;
    build([&](Scene& s) {
        ai = &make_car(s, "Car", {0, 0, 0}, 0, {{0, 0, 20}, {20, 0, 20}}, false);
    });
    seconds(12);
    EXPECT_TRUE(ai->finished());
    // The index stays on the last waypoint rather than moving past the end of the route.
    EXPECT_EQ(ai->current_index(), 1u);
    auto* drive = ai->object().get_component<DriveController>();
    // With stop_at_end left unset, finishing releases both pedals, so the car is neither driven
    // nor braked.
    EXPECT_EQ(drive->ai_throttle(), 0.0f);
    EXPECT_EQ(drive->ai_brake(), 0.0f);
}

// The autopilot's case: a bus through a right-angle turn on a road of town width, stopping on the
// last point. Every corner of the bus stays on the road the whole way.
TEST_F(AITest, BusFollowsAnLShapedRoadThroughTheTurnAndStopsOnTheLastPoint) {
    struct Case {
        float road_width;
        float speed;
        float turn;  // +1 right, -1 left
    };
    // Every cruising speed here is below the bus's max_speed of 14, so it is target_speed that
    // limits the bus.
    const Case cases[] = {{10, 8, 1}, {12, 10, -1}, {14, 12, 1}, {12, 12, -1}};
    const CarSpec bus{{2.5f, 3, 10}, 6.0f, 14};
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.road_width) + " speed " + std::to_string(c.speed) +
                     " turn " + std::to_string(c.turn));
        const Vec3 corner{0, 0, 60};
        // The turn sign mirrors the second leg: +1 ends at x 50 and -1 at x -50.
        const Vec3 end{c.turn * 50, 0, 60};
        const Road road{{{0, 0, 0}, corner, end}, c.road_width};
        GameObject& obj = engine.create_object("Bus");
        obj.set_position({0, 0, 5});
        add_box_body(obj, bus.size);
        auto& drive = obj.add_component<DriveController>();
        drive.ai_controlled = true;
        drive.wheelbase = bus.wheelbase;
        drive.max_speed = bus.max_speed;
        auto& ai = obj.add_component<AIDriver>();
        ai.loop = false;
        ai.stop_at_end = true;
        ai.target_speed = c.speed;
        ai.set_waypoints({{0, 0, 0}, corner, end});
        // The bus starts at z 5, already past point 0 at z 0, so it heads for the corner first.
        ai.set_current_index(1);

        // If the bus never comes within 4 units of the corner, turn_speed stays at 1e9 and the
        // upper bound below fails, so a missed corner cannot pass unnoticed.
        float top_speed = 0, turn_speed = 1e9f;
        // Limits the report to the first corner that leaves the road; without it, one excursion
        // would add a failure for every frame and corner.
        bool off_road = false;
        // Gives up after 1500 frames, 25 seconds at 60 frames a second; the finished() check below
        // then fails.
        for (int i = 0; i < 60 * 25 && !ai.finished(); ++i) {
            frames(1);
            top_speed = std::max(top_speed, drive.speed());
            if (planar_distance(obj.position(), corner) < 4)
                turn_speed = std::min(turn_speed, drive.speed());
            for (Vec3 p : corners(obj, bus.size))
                if (!road.contains(p) && !off_road) {
                    off_road = true;
                    ADD_FAILURE() << "off the road at (" << p.x << ", " << p.z << ")";
                }
        }
        EXPECT_TRUE(ai.finished());
        EXPECT_GT(top_speed, c.speed - 0.5f) << "reached its cruising speed";
        EXPECT_LT(top_speed, c.speed + 1.0f);
        // At a cruising speed of 8, the slowest speed near the corner has to fall between 4 and
        // 6.8.
        EXPECT_LT(turn_speed, c.speed * 0.85f) << "slows down for the turn";
        EXPECT_GT(turn_speed, c.speed * 0.5f) << "without crawling round it";
        EXPECT_LT(planar_distance(obj.position(), end), 1.0f);
        seconds(1);
        EXPECT_LT(planar_distance(obj.position(), end), 1.0f) << "and stays stopped";
        EXPECT_NEAR(drive.speed(), 0.0f, 1e-3f);
        // All cases share one engine and start at the same spot, so this bus has to go before the
        // next one is created. Neither obj nor its components may be used after this.
        engine.destroy(obj);
        frames(1);
    }
}

TEST_F(AITest, DisablingTheDriverLeavesTheCarToRollToAStop) {
    AIDriver* ai = nullptr;
    build([&](Scene& s) {
        // The first waypoint is out of reach for the whole test: 15 seconds at the top speed of 12
        // cover at most 180 of the 200 units. A stop therefore comes from disabling the driver,
        // not from the route ending.
        ai = &make_car(s, "Car", {0, 0, 0}, 0, {{0, 0, 200}, {0, 0, 400}}, false);
    });
    seconds(3);
    auto* drive = ai->object().get_component<DriveController>();
    ASSERT_GT(drive->speed(), 7.0f);
    ai->set_enabled(false);
    // Read before another frame is stepped, so disabling must itself clear the throttle.
    EXPECT_EQ(drive->ai_throttle(), 0.0f);
    seconds(2);
    float slower = drive->speed();
    EXPECT_LT(slower, 7.0f) << "rolling, not driven";
    seconds(8);
    EXPECT_NEAR(drive->speed(), 0.0f, 1e-3f);

    ai->set_enabled(true);
    seconds(2);
    EXPECT_GT(drive->speed(), 5.0f) << "enabled again, it drives on";
}

TEST_F(AITest, WaypointObjectsAreFollowedWhereTheyAreNow) {
    AIDriver* ai = nullptr;
    GameObject* goal = nullptr;
    build([&](Scene& s) {
        ai = &make_car(s, "Car", {0, 0, 0}, 0, {}, false);
        goal = &s.create("Goal");
        goal->set_position({0, 0, 40});
    });
    ai->stop_at_end = true;
    ai->set_waypoint_objects({goal});
    seconds(1);
    // The goal moves about 32 units while the car is on its way, so a driver that had kept the
    // first position would end far outside the 1 unit allowed below.
    goal->set_position({30, 0, 30});
    seconds(12);
    EXPECT_TRUE(ai->finished());
    EXPECT_LT(planar_distance(ai->object().position(), goal->position()), 1.0f);
}

TEST_F(AITest, KeepsItsDistanceBehindAStoppedTrafficCar) {
    AIDriver* ai = nullptr;
    GameObject* blocker = nullptr;
    build([&](Scene& s) {
        ai = &make_car(s, "Car", {0, 0, 0}, 0, {{0, 0, 100}, {0, 0, 200}}, false);
        recorder(ai->object(), "car");
        blocker = &place(s, "Blocker", "TrafficCar", {0, 0, 40});
        add_box_body(*blocker, {2, 1, 4.5f});
    });
    seconds(10);
    // Measured from centre to centre. Both bodies are 4.5 long, so they would touch at 4.5, and
    // the 4.6 below leaves a tenth of a unit between them.
    float gap = blocker->position().z - ai->object().position().z;
    EXPECT_GT(gap, 4.6f) << "no contact";
    EXPECT_LT(gap, ai->follow_distance);
    EXPECT_TRUE(contacts().empty());
    EXPECT_NEAR(ai->object().get_component<DriveController>()->speed(), 0.0f, 0.05f);

    blocker->set_position({0, 0, 400});  // the road clears
    seconds(3);
    EXPECT_GT(ai->object().get_component<DriveController>()->speed(), 5.0f);
}

// The cars ahead are looked up by where they are in the world, so the same follow must hold
// whichever way the road runs, also with other traffic about that is out of reach.
TEST_F(AITest, KeepsItsDistanceBehindTrafficWhicheverWayTheRoadRuns) {
    struct Case {
        const char* name;
        Vec3 dir;
        float yaw;
    };
    const Case cases[] = {
        {"east", {1, 0, 0}, 90},
        {"west", {-1, 0, 0}, -90},
        {"north-east", {0.70710678f, 0, 0.70710678f}, 45},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIDriver* ai = nullptr;
        GameObject* blocker = nullptr;
        const Vec3 d = c.dir;
        // Converts road coordinates to world ones, with positive across to the right of the
        // direction of travel. For the east case, at(40, 30) gives x 40, z -30.
        auto at = [&](float along, float across) {
            return Vec3{d.x * along + d.z * across, 0, d.z * along - d.x * across};
        };
        // Each case gets a scene under its own index, and that same index is started below before
        // being raised for the next case.
        scene(index, c.name, [&](Scene& s) {
            ai = &make_car(s, "Car", at(0, 0), c.yaw, {at(100, 0), at(200, 0)}, false);
            blocker = &place(s, "Blocker", "TrafficCar", at(40, 0), c.yaw);
            add_box_body(*blocker, {2, 1, 4.5f});
            // Traffic out of reach: beside the road and far behind.
            place(s, "Beside", "TrafficCar", at(40, 30), c.yaw);
            place(s, "Behind", "TrafficCar", at(-60, 0), c.yaw);
        });
        engine.start(index++);
        seconds(10);
        const Vec3 gap_v = blocker->position() - ai->object().position();
        // Projects the offset onto the road direction, which gives the same centre-to-centre gap
        // for every heading.
        const float gap = gap_v.x * d.x + gap_v.z * d.z;
        EXPECT_GT(gap, 4.6f) << "no contact";
        EXPECT_LT(gap, ai->follow_distance);
        EXPECT_NEAR(ai->object().get_component<DriveController>()->speed(), 0.0f, 0.05f);
    }
}

TEST_F(AITest, ACarThatRunsIntoTheBusBacksOffInsteadOfPushingOn) {
    AIDriver* ai = nullptr;
    GameObject* bus = nullptr;
    build([&](Scene& s) {
        ai = &make_car(s, "Car", {0, 0, 0}, 0, {{0, 0, 0}, {0, 0, 200}}, false);
        // The bus is tagged "Player", so it does not count as traffic to keep behind, and the car
        // drives on into it.
        ai->traffic_tag = "TrafficCar";
        bus = &place(s, "Bus", "Player", {0, 0, 30}, 90);
        add_box_body(*bus, {2.6f, 1, 10});
    });
    auto gap = [&] { return bus->position().z - ai->object().position().z; };
    bool recoiled = false;
    for (int i = 0; i < 60 * 8 && !recoiled; ++i) {
        frames(1);
        recoiled = ai->recoiling();
    }
    ASSERT_TRUE(recoiled) << "it ran into the bus";
    // Taken in the very frame the recoil is first seen, as the baseline for how far the car then
    // backs away.
    const float touching = gap();
    seconds(1.0);
    EXPECT_GT(gap(), touching + 0.3f) << "it let go of the bus";
    // Zero or negative means standing or reversing; a positive speed would mean it was pushing
    // forward again.
    EXPECT_LE(ai->object().get_component<DriveController>()->speed(), 0.0f);
}

// Traffic gives way to what it is told to (the bus, people on foot) in the lane ahead, whichever
// way it faces, and to nothing beside its lane or behind it; without the tags it does not.
TEST_F(AITest, GivesWayToTheBusAndPeopleInTheLaneAheadOnly) {
    struct Case {
        const char* name;
        const char* tag;
        Vec3 at;
        float yaw;
        Vec3 size;  // x 0: no body (a person)
        bool tagged;
        bool holds;
    };
    // The car keeps to x 0 and is 2 wide. The crossing bus, 10 long and turned by 90 degrees,
    // spans x -1 to 9 and blocks it; the walker at x 0.5 is within its width, and the one at x 5
    // is clear of it. The following bus has its front at z -4, behind the car's tail at -2.25.
    const Case cases[] = {
        {"the bus across the road ahead", "Player", {4, 0, 30}, 90, {2.6f, 1, 10}, true, true},
        {"a person on the crossing ahead", "Walker", {0.5f, 0, 30}, 90, {}, true, true},
        {"a person on the pavement", "Walker", {5, 0, 30}, 0, {}, true, false},
        {"the bus following behind", "Player", {0, 0, -9}, 0, {2.6f, 1, 10}, true, false},
        {"a person ahead, not given way to", "Walker", {0.5f, 0, 30}, 90, {}, false, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIDriver* ai = nullptr;
        GameObject* other = nullptr;
        scene(index, c.name, [&](Scene& s) {
            ai = &make_car(s, "Car", {0, 0, 0}, 0, {{0, 0, 100}, {0, 0, 200}}, false);
            if (c.tagged) ai->yield_tags = {"Player", "Walker"};
            other = &place(s, "Other", c.tag, c.at, c.yaw);
            // People get no body, so the car has to notice them by tag and position, as there is
            // nothing to collide with.
            if (c.size.x > 0) add_box_body(*other, c.size);
        });
        engine.start(index++);
        seconds(12);
        const float z = ai->object().position().z;
        if (c.holds) {
            // The near side uses size.x because the bus stands crosswise. For the bus that is 30 -
            // 1.3 - 0.5 = 28.2, so the car's centre must be short of 25.95; for a person, with
            // size 0, short of 27.25.
            EXPECT_NEAR(ai->object().get_component<DriveController>()->speed(), 0.0f, 0.05f);
            // Its nose (2.25 ahead of its centre) half a metre or more short of the near side.
            EXPECT_LT(z + 2.25f, c.at.z - c.size.x / 2 - 0.5f) << "it stopped short";
            other->set_position({60, 0, 30});  // the way clears
            seconds(3);
            EXPECT_GT(ai->object().get_component<DriveController>()->speed(), 4.0f);
        } else {
            // Past z 40 the car is at least 10 units beyond the walkers at z 30, so it did not
            // merely stop late.
            EXPECT_GT(z, 40.0f) << "it drove on";
        }
    }
}
