// The town a player drives through: every mission meets moving traffic on the screen, the
// districts look different, and people walk across the road where the traffic stops for them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/mission/game_obj.h"
#include "platform/engine/engine.h"
#include "platform/engine/view.h"
#include "platform/vehicles/drive_controller.h"
#include "tests/support/test_run.h"

namespace {

// Whether a ground point is on the screen of the mission's camera (16:9, turned with it).
bool on_screen(const engine::GameObject& camera, engine::Vec3 p) {
    const auto* cam = camera.get_component<engine::Camera>();
    const float yaw = cam->follow_yaw ? camera.euler_angles().y : 0.0f;
    const engine::Vec3 d = engine::rotate_yaw(p - camera.position(), -yaw);
    return std::abs(d.z) <= cam->half_height && std::abs(d.x) <= cam->half_height * 16 / 9;
}

class EveryMission : public ::testing::TestWithParam<int> {};

TEST_P(EveryMission, MeetsAtLeastThreeMovingCarsOnTheScreen) {
    testkit::TestRun run;
    run.store().set_int("Selected_Level", GetParam());
    run.store().set_int("UnlockedLevel", GetParam() + 1);
    run.autopilot().set_enabled(true);
    run.start(6);
    std::set<const engine::GameObject*> seen;
    for (int i = 0; i < 200 * 60 && !run.logged("Level PLus ho raha hy"); ++i) {
        run.frames(1);
        const engine::GameObject* camera = GameObj::G_INS->Bus_Camera_Follow;
        for (engine::GameObject* car : run.engine().find_with_tag("TrafficCar")) {
            const auto* drive = car->get_component<vehicles::DriveController>();
            if (drive && std::abs(drive->speed()) > 2 && on_screen(*camera, car->position()))
                seen.insert(car);
        }
    }
    EXPECT_GE(seen.size(), 3u);
    RecordProperty("cars_seen", static_cast<int>(seen.size()));
}

INSTANTIATE_TEST_SUITE_P(Town, EveryMission, ::testing::Range(0, 10));

// People cross at the zebras and the traffic slows and stops for them: over two minutes of
// driving the first missions cars stand before a walker in their lane, and none runs one down.
TEST(StreetLife, TrafficStopsForPeopleOnACrossing) {
    testkit::TestRun run;
    run.autopilot().set_enabled(true);
    run.start(6);
    int waited = 0, ran_down = 0;
    for (int i = 0; i < 120 * 60; ++i) {
        run.frames(1);
        for (engine::GameObject* walker : run.engine().find_with_tag("Walker"))
            for (engine::GameObject* car : run.engine().find_with_tag("TrafficCar")) {
                const engine::Vec3 d = walker->position() - car->position();
                const engine::Vec3 f = car->forward();
                const float ahead = d.x * f.x + d.z * f.z, aside = d.x * f.z - d.z * f.x;
                const auto* drive = car->get_component<vehicles::DriveController>();
                if (std::abs(aside) > 1.5f || !drive) continue;
                if (ahead > 2 && ahead < 12 && std::abs(drive->speed()) < 0.3f) ++waited;
                // Under the front half of a moving car: it drove into the walker (a walker
                // stepping into the side of a car is another matter).
                if (ahead > 0 && ahead < 2.6f && std::abs(aside) < 1.2f &&
                    std::abs(drive->speed()) > 1)
                    ++ran_down;
            }
    }
    EXPECT_GT(waited, 0);
    EXPECT_EQ(ran_down, 0) << "frames with a car driving over a walker";
}

}  // namespace
