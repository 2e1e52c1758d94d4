// How the player's bus drives in the mission scene, measured as a player meets it: level 1
// driven by keys through a run script, the turning circle, the stopping and rolling
// distances, a tap of the steering at speed, and the road the camera shows ahead. Each test
// prints its figure (and records it as a test property) so a change of feel shows in numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "game/mission/game_obj.h"
#include "game/mission/time_count_down.h"
#include "platform/engine/game_object.h"
#include "platform/engine/view.h"
#include "platform/physics/collider.h"
#include "platform/physics/coords.h"
#include "platform/vehicles/drive_controller.h"
#include "tests/support/test_run.h"

using engine::Key;
using engine::Vec3;

namespace {

class BusDriving : public ::testing::Test {
  protected:
    void SetUp() override {
        run.store().set_int("Selected_Level", 0);
        run.store().set_int("UnlockedLevel", 1);
        run.start(6);
        run.frames(1);
        bus = run.find("Vehicles/Bus_0");
        ASSERT_NE(bus, nullptr);
        drive = bus->get_component<vehicles::DriveController>();
        ASSERT_NE(drive, nullptr);
    }
    void hold(Key key, bool on = true) { run.engine().input().set_key(key, on); }
    // Brings the bus up to `speed` on the level's first straight, then lets go of the pedal.
    void reach(float speed) {
        hold(Key::Up);
        for (int i = 0; i < 600 && drive->speed() < speed; ++i) run.frames(1);
        hold(Key::Up, false);
    }
    void figure(const char* name, double value, const char* unit) {
        std::printf("[ figure   ] %s: %.1f %s\n", name, value, unit);
        RecordProperty(name, std::to_string(value));
    }
    float yaw() const { return bus->euler_angles().y; }

    testkit::TestRun run;
    engine::GameObject* bus = nullptr;
    vehicles::DriveController* drive = nullptr;
};

float flat(Vec3 v) {
    return std::hypot(v.x, v.z);
}

}  // namespace

TEST_F(BusDriving, Level1DrivenByKeysIsWonWithAThirdOfTheTimerToSpare) {
    // A player's drive: up to the pick-up bay and let it roll in, wait for the ring and the
    // passengers, then to the crossing, round the corner to the left and on to the drop-off.
    const std::string drive_by_keys = R"(hold up 4.5
seconds 5
seconds 13.5
hold up 3
seconds 1.5
hold left 2.5
hold up 1.5
hold left 0.5
hold up 2.9
seconds 4.2
until-log "Level PLus ho raha hy" 30
)";
    const float timer = TimeCountDown::Time_INS->totalTime;
    const double started = run.engine().time();
    ASSERT_EQ(run.script(drive_by_keys), "");
    const double took = run.engine().time() - started;
    figure("level1_by_keys_s", took, "s");
    figure("level1_timer_s", timer, "s");
    EXPECT_FALSE(GameObj::G_INS->Fail_Panel->active_self());
    EXPECT_GE(timer, 1.3 * took) << "room for a first try";
    EXPECT_LE(timer, 1.7 * took) << "the clock still means something";
}

TEST_F(BusDriving, FullLockAtWalkingPaceTurnsInACircleAboutTenMetresAcross) {
    hold(Key::Left);
    float min_x = 1e9f, max_x = -1e9f, min_z = 1e9f, max_z = -1e9f, turned = 0;
    float last = yaw(), worst_lag = 0;
    auto* cam = run.find("Bus_Camera_Follow");
    for (int i = 0; i < 60 * 30 && turned < 360; ++i) {
        // Creep at about 3 m/s: full lock is allowed at that speed.
        run.engine().input().set_axis("Vertical", drive->speed() < 3 ? 1.0f : 0.0f);
        run.frames(1);
        Vec3 p = bus->position();
        if (turned > 90) {  // once the wheels are at full lock and the circle is steady
            min_x = std::min(min_x, p.x);
            max_x = std::max(max_x, p.x);
            min_z = std::min(min_z, p.z);
            max_z = std::max(max_z, p.z);
            worst_lag =
                std::max(worst_lag, std::fabs(physics::yaw_delta(cam->euler_angles().y, yaw())));
        }
        turned -= physics::yaw_delta(last, yaw());  // left is anticlockwise
        last = yaw();
    }
    ASSERT_GE(turned, 360) << "the bus kept turning";
    const float across = ((max_x - min_x) + (max_z - min_z)) / 2;
    figure("turning_circle_m", across, "m");
    figure("camera_lag_in_turn_deg", worst_lag, "deg");
    EXPECT_NEAR(across, 10.0f, 1.5f);
    EXPECT_LT(worst_lag, 10.0f) << "the view turns with the bus";
}

TEST_F(BusDriving, AtTopSpeedFullSteeringOpensTheTurnAndATapIsASmallCorrection) {
    reach(drive->max_speed - 0.1f);
    hold(Key::Up);
    float before = yaw();
    hold(Key::Right);
    run.seconds(0.1);
    hold(Key::Right, false);
    run.seconds(1.0);
    const float tap = physics::yaw_delta(before, yaw());
    figure("yaw_after_0.1s_tap_at_top_speed_deg", tap, "deg");
    EXPECT_GT(tap, 0.2f) << "a tap still steers";
    EXPECT_LT(tap, 4.0f);

    before = yaw();
    hold(Key::Right);
    run.seconds(0.5);
    hold(Key::Right, false);
    const float half_second = physics::yaw_delta(before, yaw());
    figure("yaw_after_0.5s_full_steer_at_top_speed_deg", half_second, "deg");
    EXPECT_LT(half_second, 20.0f) << "not a quarter turn in half a second";
}

TEST_F(BusDriving, LetGoTheBusRollsOutAtAboutThreeMetresPerSecondSquaredAndBrakesInTen) {
    reach(drive->max_speed - 0.1f);
    const float v0 = drive->speed();
    Vec3 from = bus->position();
    const double t0 = run.engine().time();
    while (drive->speed() > 0.01f && run.engine().time() - t0 < 30) run.frames(1);
    const float rolled = flat(bus->position() - from);
    const double took = run.engine().time() - t0;
    figure("rolls_on_when_released_m", rolled, "m");
    figure("rolls_on_when_released_s", took, "s");
    EXPECT_NEAR(v0 / took, 3.0, 0.4) << "engine braking";

    reach(drive->max_speed - 0.1f);
    from = bus->position();
    hold(Key::Down);
    for (int i = 0; i < 600 && drive->speed() > 0.01f; ++i) run.frames(1);
    hold(Key::Down, false);
    const float braked = flat(bus->position() - from);
    figure("stopping_distance_from_top_speed_m", braked, "m");
    EXPECT_GT(braked, 6.0f) << "a bus is heavy";
    EXPECT_LT(braked, 12.0f);
}

TEST_F(BusDriving, TheCameraShowsAboutThirtyFiveMetresAheadWithTheBusInTheLowerThird) {
    reach(8);
    run.seconds(1);
    auto* cam = run.find("Bus_Camera_Follow");
    const float half = cam->get_component<engine::Camera>()->half_height;
    const Vec3 up = engine::yaw_forward(cam->euler_angles().y);
    const float length = bus->get_component<physics::BoxCollider>()->size().z;
    auto ahead_of_centre = [&](Vec3 p) {
        Vec3 d = p - cam->position();
        return d.x * up.x + d.z * up.z;
    };
    const Vec3 nose = bus->position() + bus->forward() * (length / 2);
    const float ahead = half - ahead_of_centre(nose);
    figure("road_shown_ahead_of_the_nose_m", ahead, "m");
    EXPECT_GE(ahead, 30.0f);
    EXPECT_LE(ahead, 40.0f);
    EXPECT_LE(ahead_of_centre(bus->position()), -half / 3) << "the bus in the lower third";
    EXPECT_GT(ahead_of_centre(nose - bus->forward() * length), -half) << "the whole bus shows";
}

TEST_F(BusDriving, TheRingFillsOnlyOnceTheWholeBusIsInsideTheBay) {
    engine::GameObject* bay = run.find("Levels/Level_0/Pick");
    ASSERT_NE(bay, nullptr);
    engine::Image* ring = GameObj::G_INS->Parking_Img;
    const Vec3 along = bay->forward();
    const Vec3 across = engine::rotate_yaw({1, 0, 0}, bay->euler_angles().y);
    struct Case {
        const char* name;
        float ahead, aside;
        bool fills;
    };
    const Case cases[] = {
        {"only the nose in the bay", -9, 0, false},
        {"straddling the lane line", 0, -1.5f, false},
        {"parked in the bay", 0, 0, true},
        {"a metre short, still wholly inside", -1, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bus->set_position(bay->position() + along * c.ahead + across * c.aside);
        bus->set_euler_angles(bay->euler_angles());
        run.seconds(1);
        EXPECT_EQ(ring->enabled() && ring->fill_amount() > 0, c.fills) << ring->fill_amount();
        bus->set_position(bay->position() + along * 40.0f);  // out: the ring goes and empties
        run.seconds(0.2);
        EXPECT_FALSE(ring->enabled());
        EXPECT_EQ(GameObj::G_INS->x, 0.0f);
    }
}

TEST_F(BusDriving, DrivingIntoABuildingIsAHitOnTheMeterOncePerCrash) {
    engine::GameObject* buildings = run.find("World/Buildings");
    ASSERT_TRUE(buildings && !buildings->children().empty());
    engine::GameObject* building = buildings->children().front().get();
    engine::Slider* meter = GameObj::G_INS->ParkingSlider;
    const float full = meter->value();
    // Ten metres short of its south wall, facing it.
    const Vec3 wall = building->position() -
                      Vec3{0, 0, building->get_component<physics::BoxCollider>()->size().z / 2};
    bus->set_position(wall - Vec3{0, 0, 12});
    bus->set_euler_angles({0, 0, 0});
    hold(Key::Up);
    run.seconds(2.5);  // into the wall, and on pressing against it
    hold(Key::Up, false);
    EXPECT_FLOAT_EQ(meter->value(), full - 0.5f) << "one crash, one hit";
    EXPECT_FALSE(GameObj::G_INS->Fail_Panel->active_self());
}

TEST_F(BusDriving, GrassDragsTheBusAndTheKerbBumpsIt) {
    // Level 1 starts on the south road facing east; the verge is six metres to the right.
    bus->set_euler_angles({0, 180, 0});  // across the road, towards the verge
    hold(Key::Up);
    run.seconds(3);
    EXPECT_EQ(drive->wheels_off_road(), 4);
    EXPECT_GE(drive->kerb_bumps(), 4) << "each wheel crossed the kerb";
    run.seconds(6);
    EXPECT_LT(drive->speed(), 0.75f * drive->max_speed) << "full throttle on the grass";
    hold(Key::Up, false);
}
