/*
 * Moves boxes through short scenes and checks that a RigidBody and its GameObject keep in step.
 * The object's pose goes into a Box2D body, fixed steps of 0.02 s move it, and the result is
 * written back to the object. World x and z are Box2D's x and y, and yaw in degrees becomes a
 * negative angle in radians. Expected positions are mostly speed times time. The last tests swap
 * the world, have it created on demand and let a listener throw.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/physics/coords.h"
#include "tests/physics/physics_fixture.h"

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

namespace {

/// One body "Car" at the origin, sleeping disallowed unless a test says otherwise.
class BodyTest : public PhysicsTest {
  protected:
    // Copies its arguments into the scene builder and fills car and body from there, so both are
    // null until a test has called make(). Sleep is off because a resting body could otherwise
    // drop out of the simulation during a test.
    void make(Vec3 pos = {}, float yaw = 0, Vec3 size = {1, 1, 1}) {
        build([=, this](Scene& s) {
            car = &place(s, "Car", "Player", pos, yaw);
            body = &add_box_body(*car, size);
            body->set_sleeping_allowed(false);
        });
    }
    GameObject* car = nullptr;
    physics::RigidBody* body = nullptr;
};

}  // namespace

TEST_F(BodyTest, BodyAxesMatchTheObjectsYawSoForwardIsForward) {
    make();
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f, -30.0f}) {
        SCOPED_TRACE(yaw);
        body->set_velocity({});
        car->set_position({});
        car->set_euler_angles({0, yaw, 0});
        frames(3);  // teleported, then written back
        Vec3 f = car->forward();
        // The body's local +y axis is its forward direction, and Box2D's y is world z: at yaw 90
        // forward() is (1, 0, 0), so this vector must be (1, 0).
        b2Vec2 up = body->box2d_body()->GetWorldVector({0, 1});
        EXPECT_NEAR(up.x, f.x, 1e-5f);
        EXPECT_NEAR(up.y, f.z, 1e-5f);
        EXPECT_NEAR(physics::yaw_delta(yaw, car->euler_angles().y), 0.0f, 1e-3f);

        // Pushing along forward() moves the object along forward().
        body->add_impulse(f * 4.0f);
        // At mass 1 the impulse of 4 gives 4 units per second, and 25 steps of 0.02 s make 2
        // units. One step too few would be 0.08 short and fail.
        seconds(0.5);
        EXPECT_NEAR(car->position().x, f.x * 2.0f, 0.05f);
        EXPECT_NEAR(car->position().z, f.z * 2.0f, 0.05f);
    }
}

TEST_F(BodyTest, PositiveAngularVelocityTurnsClockwiseLikeYaw) {
    make();
    body->set_angular_drag(0);
    body->set_angular_velocity(90);
    EXPECT_NEAR(body->angular_velocity(), 90.0f, 1e-3f);
    seconds(1);
    EXPECT_NEAR(car->euler_angles().y, 90.0f, 0.5f);
    EXPECT_NEAR(car->forward().x, 1.0f, 1e-2f) << "yaw 90 faces +x";
}

TEST_F(BodyTest, PoseIsWrittenBackKeepingHeightPitchAndRoll) {
    make({0, 3, 0});
    // A 2D body holds only x, z and yaw, so the write-back has to leave the object's own height,
    // pitch and roll as they are.
    car->set_euler_angles({10, 0, 5});
    body->set_velocity({1, 0, 2});
    seconds(1);
    EXPECT_NEAR(car->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(car->position().z, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(car->position().y, 3.0f);
    EXPECT_FLOAT_EQ(car->euler_angles().x, 10.0f);
    EXPECT_FLOAT_EQ(car->euler_angles().z, 5.0f);
}

TEST_F(BodyTest, MovingOrTurningTheObjectTeleportsTheBodyWhichKeepsItsVelocity) {
    make();
    body->set_velocity({1, 0, 0});
    seconds(0.5);
    // Half a second at speed 1 after the jump gives 50.5; a teleport that dropped the velocity
    // would leave 50.0.
    car->set_position({50, 0, 50});
    seconds(0.5);
    EXPECT_NEAR(car->position().x, 50.5f, 1e-3f);
    EXPECT_NEAR(car->position().z, 50.0f, 1e-3f);
    EXPECT_NEAR(body->box2d_body()->GetPosition().x, 50.5f, 1e-3f);

    car->set_euler_angles({0, 90, 0});
    frames(2);
    EXPECT_NEAR(physics::yaw_delta(90, car->euler_angles().y), 0.0f, 1e-3f);
    EXPECT_NEAR(body->box2d_body()->GetAngle(), -engine::kPi / 2, 1e-4f);
}

TEST_F(PhysicsTest, BodyUnderATurnedParentWritesBackInWorldCoordinates) {
    GameObject* car = nullptr;
    build([&](Scene& s) {
        GameObject& parent = place(s, "Lane", "Untagged", {10, 0, 0}, 90);
        car = &parent.create_child("Car");
        car->set_local_position({0, 0, 2});  // world (12, 0, 0)
        auto& rb = add_box_body(*car);
        rb.set_sleeping_allowed(false);
        // Velocity is in world axes. Writing the world pose (12, 0, 1) back as a local one would
        // put the car at (11, 0, -12), because the parent's yaw turns local z into world x and
        // local x into world -z.
        rb.set_velocity({0, 0, 1});
    });
    EXPECT_NEAR(car->position().x, 12.0f, 1e-4f);
    seconds(1);
    EXPECT_NEAR(car->position().x, 12.0f, 1e-3f);
    EXPECT_NEAR(car->position().z, 1.0f, 1e-3f);
}

TEST_F(BodyTest, DragSlowsTheBodyAndCanBeChangedAtAnyTime) {
    make();
    body->set_velocity({5, 0, 0});
    seconds(1);
    EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4f) << "no drag by default";
    body->set_drag(1);
    seconds(1);
    // e^-1 leaves about 1.84 of the 5. The tolerance leaves room for damping applied per step:
    // dividing by 1.02 fifty times gives about 1.86.
    EXPECT_NEAR(body->velocity().x, 5.0f * std::exp(-1.0f), 0.1f);
    body->set_drag(0);
    float v = body->velocity().x;
    seconds(1);
    EXPECT_NEAR(body->velocity().x, v, 1e-4f);
}

TEST_F(BodyTest, MassIsItsOwnSettingWhateverTheColliderSize) {
    struct Case {
        float mass;
        Vec3 size;
    };
    // Box2D by default derives mass from density and area, which would make the 4 by 10 box 40
    // times as heavy as the unit box. Here both must have mass 1.
    for (Case c :
         {Case{1, {1, 1, 1}}, Case{1, {4, 1, 10}}, Case{4, {1, 1, 1}}, Case{4, {3, 1, 3}}}) {
        SCOPED_TRACE(c.mass);
        GameObject& o = engine.create_object("Probe");
        auto& rb = add_box_body(o, c.size);
        rb.set_mass(c.mass);
        frames(2);  // the collider is attached in the next step
        rb.add_impulse({8, 0, 0});
        EXPECT_NEAR(rb.velocity().x, 8.0f / c.mass, 1e-4f);
        EXPECT_NEAR(rb.box2d_body()->GetMass(), c.mass, 1e-4f);
        engine.destroy(o);
        frames(1);
    }
}

TEST_F(BodyTest, SleepHoldsTheBodyStillUntilWokenAndWakeUpWakesIt) {
    make();
    body->set_sleeping_allowed(true);
    body->set_velocity({3, 0, 0});
    frames(6);
    body->sleep();
    EXPECT_TRUE(body->is_sleeping());
    Vec3 at = car->position();
    seconds(1);
    EXPECT_TRUE(body->is_sleeping());
    EXPECT_EQ(car->position(), at);
    body->wake_up();
    EXPECT_FALSE(body->is_sleeping());
    // Putting a Box2D body to sleep clears its velocity, so it needs a new one after waking. Speed
    // 3 for half a second covers 1.5, above the limit of 1.
    body->set_velocity({3, 0, 0});
    seconds(0.5);
    EXPECT_GT(car->position().x, at.x + 1.0f);
}

TEST_F(PhysicsTest, ASleepingBodyIsWokenByAHitButNotByATrigger) {
    physics::RigidBody *parked = nullptr, *ghost = nullptr, *bullet = nullptr;
    GameObject* parked_obj = nullptr;
    build([&](Scene& s) {
        parked_obj = &place(s, "Parked", "Parked", {0, 0, 0});
        parked = &add_box_body(*parked_obj, {2, 1, 2});
        GameObject& g = place(s, "Ghost", "Ghost", {-6, 0, 0});
        ghost = &g.add_component<physics::RigidBody>();
        add_trigger(g, {1, 1, 1});
        GameObject& b = place(s, "Bullet", "Bullet", {0, 0, -8});
        bullet = &add_box_body(b);
    });
    frames(2);
    parked->sleep();
    ghost->set_velocity({6, 0, 0});  // drifts through the parked body
    // The ghost travels from x = -6 to 3 and overlaps the parked box between -1.5 and 1.5, so it
    // has come and gone before the check.
    seconds(1.5);
    EXPECT_TRUE(parked->is_sleeping()) << "a trigger passing through does not wake it";
    EXPECT_NEAR(parked_obj->position().x, 0.0f, 1e-6f);

    bullet->set_velocity({0, 0, 10});
    seconds(1);
    EXPECT_FALSE(parked->is_sleeping());
    EXPECT_GT(parked_obj->position().z, 0.5f) << "the hit moved it";
}

TEST_F(PhysicsTest, KinematicBodiesMoveByVelocityAndAreNotPushed) {
    GameObject* gate = nullptr;
    build([&](Scene& s) {
        gate = &place(s, "Gate", "Gate", {0, 0, 5});
        auto& rb = add_box_body(*gate, {6, 1, 1});
        rb.set_kinematic(true);
        rb.set_velocity({1, 0, 0});
        GameObject& car = place(s, "Car", "Player", {0, 0, 0});
        add_box_body(car).set_velocity({0, 0, 10});
    });
    // The car's front is 4 units from the gate and hits it after 0.4 s, while the gate still
    // covers x = 0. The gate must finish its own course regardless.
    seconds(1);
    EXPECT_NEAR(gate->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(gate->position().z, 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, ColliderOffsetTurnsWithItsBody) {
    // A body facing +x with a trigger 3 ahead of it: the trigger sits at world (3, 0, 0).
    build([&](Scene& s) {
        GameObject& car = place(s, "Car", "Player", {0, 0, 0}, 90);
        car.add_component<physics::RigidBody>().set_sleeping_allowed(false);
        add_trigger(car, {1, 1, 1}).set_offset({0, 0, 3});
        recorder(car, "car");
        add_trigger(place(s, "East", "East", {3, 0, 0}), {0.5f, 1, 0.5f});
        // North stands where the car's trigger would be if the offset ignored the body's yaw.
        add_trigger(place(s, "North", "North", {0, 0, 3}), {0.5f, 1, 0.5f});
    });
    frames(3);
    EXPECT_TRUE(journaled("car.trigger_enter:East"));
    EXPECT_FALSE(journaled("car.trigger_enter:North"));
}

TEST_F(PhysicsTest, ReplacingTheWorldHandsEveryBodyOver) {
    GameObject* car = nullptr;
    testkit::Recorder* rec = nullptr;
    build([&](Scene& s) {
        add_trigger(place(s, "Zone", "Zone", {10, 0, 0}), {2, 1, 2});
        car = &place(s, "Car", "Player", {0, 0, 0});
        add_box_body(*car).set_sleeping_allowed(false);
        rec = &recorder(*car, "car");
    });
    frames(3);
    engine.set_physics(std::make_unique<physics::PhysicsWorld2D>());
    auto* fresh = physics::PhysicsWorld2D::installed(engine);
    ASSERT_NE(fresh, world);
    car->get_component<physics::RigidBody>()->set_velocity({10, 0, 0});
    // The zone begins at x = 9 and the car's front leads its centre by 0.5, so they touch after
    // 0.85 s, provided the zone was handed over too.
    seconds(1.2);
    EXPECT_GT(car->position().x, 9.0f);
    EXPECT_TRUE(journaled("car.trigger_enter:Zone"));
    EXPECT_EQ(fresh->body_count(), 2);
}

// A plain TEST, since the PhysicsTest fixture installs a world in its constructor. Registering the
// scene does not build it, so physics() is still null until start() does.
TEST(PhysicsWorldInstall, TheFirstPhysicsComponentInstallsAWorldWhenThereIsNone) {
    engine::reset_run_state();
    platform::Services services;
    testkit::OwnedEngine e(services);
    e.register_scene(0, "S", [](Scene& s) {
        auto& rb = s.create("Car").add_component<physics::RigidBody>();
        rb.set_velocity({0, 0, 2});
    });
    EXPECT_EQ(e.physics(), nullptr);
    e.start(0);
    ASSERT_NE(physics::PhysicsWorld2D::installed(e), nullptr);
    for (int i = 0; i < 60; ++i) e.frame(1.0 / 60);
    EXPECT_NEAR(e.find("Car")->position().z, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, AThrowingListenerStillLetsTheStepFinishAndIsLogged) {
    struct Throws : physics::FixedStepListener {
        int calls = 0;
        void fixed_step(float) override {
            ++calls;
            throw std::runtime_error("wheel fell off");
        }
    } bad;
    struct Counts : physics::FixedStepListener {
        int calls = 0;
        void fixed_step(float) override { ++calls; }
    } good;
    GameObject* car = nullptr;
    build([&](Scene& s) {
        car = &place(s, "Car", "Player", {0, 0, 0});
        add_box_body(*car).set_velocity({0, 0, 5});
    });
    // The thrower gets the earlier slot, so the other listener's count shows whether the step goes
    // on after an exception.
    world->add_listener(bad, 0);
    world->add_listener(good, 1);
    engine.events().set_recording(true);
    seconds(1);
    // Both listeners live on this test's stack while the world sits in the fixture's engine and
    // outlives them, so they must be taken out before the test returns.
    world->remove_listener(bad);
    world->remove_listener(good);
    EXPECT_EQ(bad.calls, 50);
    EXPECT_EQ(good.calls, 50) << "the listeners after it still ran";
    EXPECT_NEAR(car->position().z, 5.0f, 1e-3f) << "and the body moved and was written back";
    int logged = 0;
    for (auto& e : engine.events().recorded())
        if (e["kind"] == "log" &&
            e["text"].get<std::string>().find("wheel fell off") != std::string::npos)
            ++logged;
    EXPECT_EQ(logged, 50);
}
