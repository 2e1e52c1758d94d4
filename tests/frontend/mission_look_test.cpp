// A mission as the window draws it, read as a player reads it at a glance: people big enough
// to see, the stop's name clear of the bus parked in its bay, the countdown on its own plate
// whatever the road under it, and the speedometer filling with the bus's speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/bay_label.h"
#include "frontend/offscreen_canvas.h"
#include "frontend/speedometer.h"
#include "frontend/world_view.h"
#include "game/mission/game_obj.h"
#include "platform/engine/engine.h"
#include "platform/engine/view.h"
#include "platform/vehicles/drive_controller.h"
#include "tests/frontend/render_fixture.h"
#include "tests/support/test_run.h"

namespace {

using fronttest::same_rgb;

int luminance(SDL_Color c) {
    return (c.r * 30 + c.g * 59 + c.b * 11) / 100;
}

class MissionLook : public ::testing::Test {
  protected:
    MissionLook() {
        run.start(6);
        run.frames(2);
    }
    void draw() { canvas.renderer().draw(run.engine(), false); }
    frontend::WorldView view() {
        return *frontend::WorldView::of_main_camera(run.engine());
    }
    // The box of pixels that change when `who` is shown, around where it is drawn.
    SDL_Rect drawn_extent(engine::GameObject& who) {
        const frontend::CanvasPoint c = view().to_canvas(who.position());
        const int x0 = static_cast<int>(c.x) - 50, y0 = static_cast<int>(c.y) - 50;
        who.set_active(true);
        draw();
        std::vector<SDL_Color> with;
        for (int y = y0; y < y0 + 100; ++y)
            for (int x = x0; x < x0 + 100; ++x) with.push_back(canvas.pixel(x, y));
        who.set_active(false);
        draw();
        int minx = 1 << 20, miny = 1 << 20, maxx = -1, maxy = -1;
        for (int y = y0, i = 0; y < y0 + 100; ++y)
            for (int x = x0; x < x0 + 100; ++x, ++i)
                if (!same_rgb(with[i], canvas.pixel(x, y), 12)) {
                    minx = std::min(minx, x), maxx = std::max(maxx, x);
                    miny = std::min(miny, y), maxy = std::max(maxy, y);
                }
        who.set_active(true);
        return maxx < 0 ? SDL_Rect{} : SDL_Rect{minx, miny, maxx - minx + 1, maxy - miny + 1};
    }
    // A ground point under canvas point (x, y).
    engine::Vec3 under(float x, float y) { return view().to_world({x, y}); }

    testkit::TestRun run{{.ad_profile = "no-fill"}};
    frontend::OffscreenCanvas canvas;
};

TEST_F(MissionLook, PeopleStandAtLeast24PixelsTallAtTheMissionsZoom) {
    engine::GameObject* walker = run.find("Pedestrians/Pedestrian_0");
    engine::GameObject* passenger = nullptr;
    for (auto& child : GameObj::G_INS->Pick_Boys[0]->children()) passenger = child.get();
    ASSERT_TRUE(walker && passenger);
    GameObj::G_INS->Pick_Boys[0]->set_active(true);  // waiting at the stop
    struct Case {
        const char* name;
        engine::GameObject* who;
    };
    for (const Case& c : {Case{"a walker", walker}, Case{"a waiting passenger", passenger}}) {
        SCOPED_TRACE(c.name);
        c.who->set_position(under(400, 300));
        c.who->set_euler_angles({0, view().up_yaw(), 0});  // walking up the screen
        const SDL_Rect box = drawn_extent(*c.who);
        EXPECT_GE(box.h, 24) << "from foot to foot";
        EXPECT_GE(box.w, 24) << "from hand to hand";
    }
}

TEST_F(MissionLook, TheCountdownStandsOnAPlateOverAnyRoad) {
    // A white road marking right under the countdown.
    engine::GameObject& line = run.engine().active_scene()->create("Marking");
    line.set_position(under(640, 40));
    line.add_component<engine::WorldShape>(engine::WorldShape::Kind::Box, 40, 40,
                                           engine::Color{1, 1, 1, 1}, 9);
    draw();
    for (int x = 560; x <= 720; x += 8) {
        SCOPED_TRACE(x);
        EXPECT_LT(luminance(canvas.pixel(x, 66)), 100) << "below the figures, on the plate";
    }
}

TEST_F(MissionLook, TheSpeedometerFillsWithTheBusSpeed) {
    const auto* drive = run.find("Vehicles/Bus_0")->get_component<vehicles::DriveController>();
    ASSERT_NE(drive, nullptr);
    const frontend::CanvasPoint c = frontend::kSpeedometerCentre;
    const float r = frontend::kSpeedometerRadius - 8;
    // A quarter of the way round the ring, at three o'clock.
    auto quarter = [&] { return canvas.pixel(static_cast<int>(c.x + r), static_cast<int>(c.y)); };
    draw();
    EXPECT_LT(luminance(quarter()), 100) << "standing: the ring's dim track";
    for (int i = 0; i < 4 * 60; ++i) {
        run.engine().input().set_axis("Vertical", 1);
        run.frames(1);
    }
    ASSERT_GT(drive->speed(), 0.3f * drive->max_speed);
    draw();
    EXPECT_GT(luminance(quarter()), 140) << "lit at " << drive->speed() << " units/s";
}

TEST(Speedometer, ShowsWholeKilometresAnHourEitherWay) {
    struct Case {
        float mps;
        int kmh;
    };
    for (Case c : {Case{0, 0}, Case{10, 36}, Case{-2, 7}, Case{12.5f, 45}, Case{NAN, 0}})
        EXPECT_EQ(frontend::speed_kmh(c.mps), c.kmh) << c.mps;
}

// The stop's name keeps clear of a bus parked in its bay however the bay and the view turn:
// its text box (90 x 24 pixels at the mission's zoom) lies wholly off the bus.
TEST(BayLabel, StaysClearOfABusParkedInTheBay) {
    for (float view_yaw : {0.0f, 45.0f, 90.0f, 180.0f, 300.0f})
        for (float bay_yaw : {0.0f, 90.0f, 30.0f, 270.0f}) {
            SCOPED_TRACE(std::to_string(view_yaw) + " " + std::to_string(bay_yaw));
            const frontend::WorldView v({10, 0, 20}, 28, view_yaw);
            frontend::WorldItem bay;
            bay.pos = {12, 0, 18};
            bay.yaw = bay_yaw;
            bay.hw = 2.2f;
            bay.hl = 8;
            const frontend::CanvasPoint at = frontend::bay_label_at(bay, v);
            // The bus: 2.6 wide, 12 long, in the middle of the bay; its edge nearest the label.
            const engine::Vec3 ground = v.to_world(at);
            const engine::Vec3 d = engine::rotate_yaw(ground - bay.pos, -bay_yaw);
            const float clear_across = (std::abs(d.x) - 1.3f) * v.scale();
            const float clear_along = (std::abs(d.z) - 6.0f) * v.scale();
            const float half_diagonal = std::hypot(45.0f, 12.0f);
            EXPECT_GT(std::max(clear_across, clear_along), half_diagonal);
        }
}

}  // namespace
