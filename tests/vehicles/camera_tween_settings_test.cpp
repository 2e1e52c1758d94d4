/*
 * Tests a camera that follows a bus, a tween that moves a marker up and down, and the setting for
 * the touch controls. Both fixtures build their scene in SetUp, so each test starts from fresh
 * objects, then runs simulated frames or seconds and compares positions with values worked out by
 * hand. The last test needs no scene, only the state that reset_run_state restores.
 */
#include "platform/engine/run_state.h"
#include "platform/physics/coords.h"
#include "platform/vehicles/control_settings.h"
#include "platform/vehicles/follow_camera.h"
#include "platform/vehicles/ping_pong_tween.h"
#include "tests/physics/physics_fixture.h"

using engine::GameObject;
using engine::Scene;
using engine::Vec3;
using vehicles::FollowCamera;
using vehicles::PingPongTween;

namespace {

// Moves its object 1 unit along +x in every_frame, turning it to face +x.
struct Mover : engine::Component {
    // Starting from the origin, the bus has x = n after n frames, which lets a test see from the
    // numbers which frame's position the camera used.
    void every_frame() override {
        object().set_position(object().position() + Vec3{1, 0, 0});
        object().set_euler_angles({0, 90, 0});
    }
};

class CameraTest : public PhysicsTest {
  protected:
    void SetUp() override {
        build([this](Scene& s) {
            // The camera comes first in the scene, so a plain every_frame would see the bus of
            // the frame before.
            cam_obj = &s.create("Camera");
            cam = &cam_obj->add_component<FollowCamera>();
            bus = &s.create("Bus");
            mover = &bus->add_component<Mover>();
            cam->target = bus;
            cam->height = 5;
            cam->distance = 10;
            cam->look_offset = {0, 0, 0};
        });
    }
    GameObject *cam_obj = nullptr, *bus = nullptr;
    FollowCamera* cam = nullptr;
    Mover* mover = nullptr;
};

}  // namespace

TEST_F(CameraTest, SitsBehindAndAboveTheTargetAsItIsAtTheEndOfTheFrame) {
    // Without smoothing the pose has to be exact. With the bus at x = 3 the camera belongs at -7;
    // following the bus of the frame before would leave it at -8.
    cam->position_smoothing = 0;
    cam->rotation_smoothing = 0;
    frames(3);
    Vec3 b = bus->position();
    EXPECT_NEAR(b.x, 3.0f, 1e-5f);
    // Behind along the bus's facing (+x), 5 up, looking at the bus: down by atan(5 / 10).
    EXPECT_NEAR(cam_obj->position().x, b.x - 10, 1e-4f);
    EXPECT_NEAR(cam_obj->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(cam_obj->position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(cam_obj->euler_angles().y, 90.0f, 1e-3f);
    // atan2(5, 10) is about 26.6 degrees, and a positive x angle looks down.
    EXPECT_NEAR(cam_obj->euler_angles().x, engine::to_degrees(std::atan2(5.0f, 10.0f)), 1e-3f);
}

TEST_F(CameraTest, SmoothingClosesInOnThePlaceBehindWithoutOvershoot) {
    // A bus at rest gives the camera a fixed goal, so a change in the gap comes from the camera
    // alone.
    mover->set_enabled(false);
    frames(1);  // snapped on show
    bus->set_position({0, 0, 20});
    // Larger than a real gap, so the first comparison passes.
    float last = 1e9f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        float gap = planar_distance(cam_obj->position(), cam->desired_pose().position);
        // The tolerance covers rounding only: a camera that swung past its goal and away from it
        // would widen the gap and fail here.
        EXPECT_LE(gap, last + 1e-4f);
        last = gap;
    }
    EXPECT_LT(last, 0.01f);
}

TEST_F(CameraTest, DisabledItLeavesItsObjectWhereGameCodePutsIt) {
    frames(2);
    cam->set_enabled(false);
    // Far from a pose the camera would choose for this bus, so even one write by the disabled
    // component would show in the exact comparisons below.
    cam_obj->set_pose({{7, 30, 7}, {90, 0, 0}});
    frames(30);
    EXPECT_EQ(cam_obj->position(), (Vec3{7, 30, 7}));
    EXPECT_EQ(cam_obj->euler_angles(), (Vec3{90, 0, 0}));
    cam->set_enabled(true);
    frames(1);
    // The bus kept driving meanwhile: 2 + 30 + 1 frames put it at x = 33, so the camera belongs at
    // 23. Smoothing is still on here, and easing over from x = 7 would not arrive in one frame.
    EXPECT_NEAR(cam_obj->position().x, bus->position().x - 10, 1e-3f) << "snaps back on show";
}

namespace {

class TweenTest : public PhysicsTest {
  protected:
    void SetUp() override {
        build([this](Scene& s) {
            marker = &s.create("Marker");
            // x and z are not zero, so a tween that overwrote the whole position instead of y
            // alone would be caught.
            marker->set_local_position({3, 0, 4});
            tween = &marker->add_component<PingPongTween>();
        });
    }
    float y() const { return marker->local_position().y; }
    GameObject* marker = nullptr;
    PingPongTween* tween = nullptr;
};

}  // namespace

// The samples fit y = 1 - cos(pi * t): 1 at 0.5 s, 2 at 1 s, 0 again at 2 s. The sample at 2.25 s
// tells this easing from a straight line, which would give 0.5 there instead of 0.2929.
TEST_F(TweenTest, GoesUpToTheTargetAndBackInTwiceTheDurationForever) {
    struct Sample {
        double at;  // seconds since shown
        float y;
    };
    const Sample samples[] = {{0.5, 1.0f},     {1.0, 2.0f}, {1.5, 1.0f}, {2.0, 0.0f},
                              {2.25, 0.2929f}, {3.0, 2.0f}, {4.0, 0.0f}};
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // Sample times count from the start, so only the difference is run, such as 0.25 s between
        // 2.0 and 2.25.
        seconds(s.at - now);
        now = s.at;
        EXPECT_NEAR(y(), s.y, 0.01f);
        EXPECT_FLOAT_EQ(marker->local_position().x, 3.0f);
        EXPECT_FLOAT_EQ(marker->local_position().z, 4.0f);
    }
}

TEST_F(TweenTest, StandsStillAtTimeScaleZero) {
    seconds(0.5);
    float at = y();
    // Stopped halfway up, where the tween moves fastest, so that leftover motion would show
    // clearly.
    engine.set_time_scale(0);
    seconds(1);
    EXPECT_FLOAT_EQ(y(), at);
}

TEST_F(TweenTest, HidingStopsItAtItsStartAndShowingRestartsFromThere) {
    seconds(0.7);
    ASSERT_GT(y(), 1.0f);
    marker->set_active(false);
    // No frame runs between hiding and this check, so the return to the start has to happen within
    // set_active itself.
    EXPECT_FLOAT_EQ(y(), 0.0f);
    marker->set_active(true);
    // Going on from 0.7 s would give the height for 1.2 s, about 1.8; a fresh run gives 1.0 after
    // half a second.
    seconds(0.5);
    EXPECT_NEAR(y(), 1.0f, 0.01f) << "a fresh start, not where it was";

    tween->set_enabled(false);
    marker->set_local_position({3, 1, 4});  // moved while stopped: the next run starts here
    tween->set_enabled(true);
    seconds(1);
    // The target is a height, not an offset: a run that starts at 1 still peaks at 2, not 3, and
    // then comes back to 1.
    EXPECT_NEAR(y(), 2.0f, 0.01f);
    seconds(1);
    EXPECT_NEAR(y(), 1.0f, 0.01f);
}

TEST(ControlSettings, StartsWithTouchButtonsAndTheRunResetRestoresThem) {
    // The setting is shared by the whole process, so it is reset first; otherwise the result would
    // depend on the tests run before.
    engine::reset_run_state();
    EXPECT_EQ(vehicles::ControlSettings::current(), vehicles::MobileControl::TouchButtons);
    vehicles::ControlSettings::set(vehicles::MobileControl::SteeringWheel);
    EXPECT_EQ(vehicles::ControlSettings::current(), vehicles::MobileControl::SteeringWheel);
    engine::reset_run_state();
    EXPECT_EQ(vehicles::ControlSettings::current(), vehicles::MobileControl::TouchButtons);
}
