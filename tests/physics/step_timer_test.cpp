// Box2D's step profile is timed by the program's own timer, which costs
// nothing: a busy world's steps leave every profile figure at 0, where the
// library's wall-clock timer would have measured them.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "platform/physics/world_2d.h"

namespace {

TEST(StepTimer, TheLibrarysStepsAreTimedByTheProgramsFreeTimer) {
    physics::bind_step_timer();
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef ground_def;
    b2Body* ground = world.CreateBody(&ground_def);
    b2PolygonShape floor;
    floor.SetAsBox(100.0f, 1.0f);
    ground->CreateFixture(&floor, 0.0f);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < 400; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(static_cast<float>(i % 40) - 20.0f, 2.0f + static_cast<float>(i / 40));
        world.CreateBody(&def)->CreateFixture(&box, 1.0f);
    }
    float measured = 0;
    for (int step = 0; step < 60; ++step) {
        world.Step(1.0f / 50.0f, 8, 3);
        const b2Profile& p = world.GetProfile();
        measured += p.step + p.collide + p.solve + p.broadphase;
    }
    EXPECT_EQ(measured, 0.0f);
    // The world did step: the boxes fell.
    EXPECT_LT(world.GetBodyList()->GetPosition().y, 12.0f);
}

}  // namespace
