#include "tests/physics/physics_fixture.h"

using engine::GameObject;
using engine::Scene;
using Journal = std::vector<std::string>;

TEST_F(PhysicsTest, SolidCollidersCollideNamingTheOtherTagAndExitWhenApart) {
    GameObject* car = nullptr;
    physics::RigidBody* body = nullptr;
    build([&](Scene& s) {
        GameObject& wall = place(s, "Wall", "Wall", {0, 0, 10});
        wall.add_component<physics::BoxCollider>(engine::Vec3{10, 1, 1});
        recorder(wall, "wall");
        car = &place(s, "Car", "Player", {0, 0, 0});
        body = &add_box_body(*car, {2, 1, 4});
        recorder(*car, "car");
        body->set_velocity({0, 0, 8});
    });
    // The car's front has 7.5 units to go and arrives after 0.94 s. It then rests against the
    // wall, which must not add a second enter.
    seconds(1.5);
    EXPECT_EQ(contacts(), (Journal{"wall.collision_enter:Player", "car.collision_enter:Wall"}));
    // Solid: the car ends up against the wall, not through it (wall face at 9.5, half car 2).
    EXPECT_LT(car->position().z, 7.6f);
    EXPECT_GT(car->position().z, 7.0f);

    body->set_velocity({0, 0, -8});
    seconds(0.5);
    EXPECT_EQ(contacts(), (Journal{"wall.collision_enter:Player", "car.collision_enter:Wall",
                                   "wall.collision_exit:Player", "car.collision_exit:Wall"}));
}

TEST_F(PhysicsTest, TwoMovingBodiesHitEachOtherAndTheLighterOneIsPushedHarder) {
    physics::RigidBody *heavy = nullptr, *light = nullptr;
    build([&](Scene& s) {
        GameObject& a = place(s, "Bus", "Bus", {-3, 0, 0});
        heavy = &add_box_body(a, {2, 1, 2});
        heavy->set_mass(10);
        recorder(a, "bus");
        GameObject& b = place(s, "Car", "TrafficCar", {3, 0, 0});
        light = &add_box_body(b, {2, 1, 2});
        light->set_mass(1);
        recorder(b, "car");
        heavy->set_velocity({5, 0, 0});
        light->set_velocity({-5, 0, 0});
    });
    // Momentum is 10 * 5 - 1 * 5 = 45 over a total mass of 11, so without bounce both end near
    // 4.1; with full bounce the bus would still keep about 3.2. Either way both clear the limit of
    // 2.
    seconds(1);
    EXPECT_TRUE(journaled("bus.collision_enter:TrafficCar"));
    EXPECT_TRUE(journaled("car.collision_enter:Bus"));
    EXPECT_GT(heavy->velocity().x, 2.0f) << "the heavy one keeps going";
    EXPECT_GT(light->velocity().x, 2.0f) << "the light one is pushed back";
}

TEST_F(PhysicsTest, TriggersDoNotPushAndSolidPairsGetNoStays) {
    GameObject* car = nullptr;
    testkit::Recorder* rec = nullptr;
    build([&](Scene& s) {
        GameObject& gate = place(s, "Gate", "Gate", {0, 0, 5});
        add_trigger(gate, {10, 1, 1});
        car = &place(s, "Car", "Player", {0, 0, 0});
        add_box_body(*car).set_velocity({0, 0, 10});
        rec = &recorder(*car, "car");
    });
    seconds(1);
    EXPECT_GT(car->position().z, 9.0f) << "drove straight through the trigger";
    EXPECT_EQ(contacts(), (Journal{"car.trigger_enter:Gate", "car.trigger_exit:Gate"}));
    // The boxes overlap while the car's z goes from 4 to 6, about 10 steps. Stays are read from
    // the counter because they are not journaled by default.
    EXPECT_GT(rec->stays, 0);
}

// What changes about a collider once the world has settled reaches Box2D by the next step:
// the car is stopped by the wall, or goes through it, as the wall now is. One lane a case.
TEST_F(PhysicsTest, AColliderChangedWhileTheWorldRunsMeetsTheCarAsItNowIs) {
    struct Case {
        const char* change;
        bool solid_at_first;
        void (*apply)(physics::BoxCollider& wall);
        bool stopped;
    };
    const Case cases[] = {
        {"made solid", false, [](physics::BoxCollider& w) { w.set_trigger(false); }, true},
        {"made a trigger", true, [](physics::BoxCollider& w) { w.set_trigger(true); }, false},
        {"moved aside", true,
         [](physics::BoxCollider& w) {
             w.set_offset({20, 0, 0});
         },
         false},
    };
    constexpr int n = sizeof cases / sizeof cases[0];
    physics::BoxCollider* walls[n] = {};
    physics::RigidBody* bodies[n] = {};
    GameObject* cars[n] = {};
    build([&](Scene& s) {
        for (int i = 0; i < n; ++i) {
            const float x = 100.0f * static_cast<float>(i);
            GameObject& w = place(s, "Wall", "Wall", {x, 0, 10});
            walls[i] = &w.add_component<physics::BoxCollider>(engine::Vec3{10, 1, 1});
            walls[i]->set_trigger(!cases[i].solid_at_first);
            cars[i] = &place(s, "Car", "Player", {x, 0, 0});
            bodies[i] = &add_box_body(*cars[i], {2, 1, 4});
        }
    });
    seconds(0.5);  // settled, and every collider attached
    for (int i = 0; i < n; ++i) {
        cases[i].apply(*walls[i]);
        bodies[i]->set_velocity({0, 0, 8});
    }
    seconds(2);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].change);
        // Against the wall (its face at 9.5, half the car 2) or well past it.
        EXPECT_EQ(cars[i]->position().z < 8.0f, cases[i].stopped) << cars[i]->position().z;
    }
}
