// The world as drawn through the main camera: where shapes land, how they
// turn, which goes over which, and screens without a camera.
#include "frontend/renderer.h"
#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

using engine::GameObject;
using engine::WorldShape;

// Places flat shapes on the ground, looks at them through a tagged main camera and checks which
// canvas pixels they colour. World x and z map to the canvas and y plays no part in these scenes;
// shape() sets position, yaw and layer, and main_camera() sets the view. The background tells
// whether a camera was found: ground colour with one, backdrop colour without.
GameObject& shape(engine::Scene& s, const std::string& name, engine::Vec3 at, WorldShape::Kind kind,
                  float w, float l, engine::Color c, int layer = 0, float yaw = 0) {
    GameObject& o = s.create(name);
    o.set_position(at);
    o.set_euler_angles({0, yaw, 0});
    o.add_component<WorldShape>(kind, w, l, c, layer);
    return o;
}

// Camera at (10, 20), 10 world units from the centre to the top edge: 36 canvas
// units a world unit.
TEST_F(RenderTest, BoxesLandWhereTheCameraSeesThem) {
    struct Case {
        const char* name;
        bool follow_yaw;
        float camera_yaw;
        engine::Vec3 box;
        float x, y;  // where its centre lands on the canvas
    };
    // Worked through: a box at x 14 is 4 units east of the camera, so it lands at 640 + 4 * 36 =
    // 784. Once the view follows a yaw of 90, east points up and north falls to the left, so the
    // box 5 units north moves from (640, 180) to (460, 360).
    const Case cases[] = {
        {"at the camera", false, 0, {10, 0, 20}, 640, 360},
        {"east is right", false, 0, {14, 0, 20}, 640 + 4 * 36, 360},
        {"north is up", false, 0, {10, 0, 25}, 640, 360 - 5 * 36},
        {"a turned camera that does not follow keeps north up", false, 90, {10, 0, 25}, 640, 180},
        {"facing east, east is up", true, 90, {14, 0, 20}, 640, 360 - 4 * 36},
        {"facing east, north is left", true, 90, {10, 0, 25}, 640 - 5 * 36, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Services services;
        testkit::OwnedEngine e(services);
        e.register_scene(0, "S", [&](engine::Scene& s) {
            main_camera(s, 10, 20, 10, c.follow_yaw, c.camera_yaw);
            shape(s, "Box", c.box, WorldShape::Kind::Box, 1, 1, kEngineRed);
        });
        e.start(0);
        canvas.renderer().draw(e);
        // A one-unit box reaches 18 canvas units from its centre, so probes 22 away must already
        // be ground. Together the three fix the size as well as the place.
        EXPECT_TRUE(same_rgb(at(c.x, c.y), kRed));
        EXPECT_TRUE(same_rgb(at(c.x + 22, c.y), frontend::kGroundColor)) << "half a unit is 18";
        EXPECT_TRUE(same_rgb(at(c.x, c.y - 22), frontend::kGroundColor));
    }
}

TEST_F(RenderTest, ABoxLiesAlongItsObjectsFacing) {
    build([](engine::Scene& s) {
        main_camera(s, 0, 0, 10, false);
        // One unit wide and six long, turned to face east: it lies across the screen.
        shape(s, "Bus", {0, 0, 0}, WorldShape::Kind::Box, 1, 6, kEngineRed, 0, 90);
    });
    draw();
    // Half the length is 3 units, or 108 on the canvas, so 90 to either side is still bus. Half
    // the width is only 18, so 90 above the centre is ground.
    EXPECT_TRUE(same_rgb(at(640 + 2.5f * 36, 360), kRed));
    EXPECT_TRUE(same_rgb(at(640 - 2.5f * 36, 360), kRed));
    EXPECT_TRUE(same_rgb(at(640, 360 - 2.5f * 36), frontend::kGroundColor));
}

TEST_F(RenderTest, HigherLayersGoOverLowerOnesWhateverTheOrder) {
    build([](engine::Scene& s) {
        main_camera(s, 0, 0, 10, false);
        // The car is created first, so drawing in order of creation would bury it under the road;
        // only the layers, 6 against 1, keep it on top.
        shape(s, "Car", {0, 0, 0}, WorldShape::Kind::Box, 2, 2, kEngineBlue, 6);
        shape(s, "Road", {0, 0, 0}, WorldShape::Kind::Box, 8, 8, kEngineRed, 1);
    });
    draw();
    EXPECT_TRUE(same_rgb(at(640, 360), kBlue));
    // Two units out is past the car, which reaches 1 unit from the centre, but still on the road,
    // which reaches 4.
    EXPECT_TRUE(same_rgb(at(640 + 2 * 36, 360), kRed));
}

TEST_F(RenderTest, CirclesAndRingsHaveTheirWidthAsDiameter) {
    build([](engine::Scene& s) {
        main_camera(s, 0, 0, 10, false);
        shape(s, "Stop", {-5, 0, 0}, WorldShape::Kind::Circle, 4, 4, kEngineGreen);
        shape(s, "Bay", {5, 0, 0}, WorldShape::Kind::Ring, 4, 4, kEngineGreen);
    });
    draw();
    // The centres are at x 460 and 820. A width of 4 means a radius of 2, so 1.8 units out is
    // coloured and 2.3 is not; reading the width as a radius would colour both.
    const float stop = 640 - 5 * 36, bay = 640 + 5 * 36;
    EXPECT_TRUE(same_rgb(at(stop, 360), kGreen));
    EXPECT_TRUE(same_rgb(at(stop + 1.8f * 36, 360), kGreen));
    EXPECT_TRUE(same_rgb(at(stop + 2.3f * 36, 360), frontend::kGroundColor));
    EXPECT_TRUE(same_rgb(at(bay, 360), frontend::kGroundColor)) << "a ring is open in the middle";
    EXPECT_TRUE(same_rgb(at(bay + 1.8f * 36, 360), kGreen));
}

TEST_F(RenderTest, HiddenShapesAndCamerasAreLeftOut) {
    build([](engine::Scene& s) {
        main_camera(s, 0, 0, 10, false);
        shape(s, "Gone", {0, 0, 0}, WorldShape::Kind::Box, 2, 2, kEngineRed).set_active(false);
    });
    draw();
    EXPECT_TRUE(same_rgb(at(640, 360), frontend::kGroundColor));
    // Hiding the camera's object counts as having no camera: the ground goes too and the bare
    // backdrop is left.
    engine.find("Camera")->set_active(false);
    draw();
    EXPECT_TRUE(same_rgb(at(640, 360), frontend::kBackdropColor));
}

TEST_F(RenderTest, WithoutACameraOnlyTheUiIsDrawnOnTheBackdrop) {
    build([](engine::Scene& s) {
        // The box is big enough to cover the view at the other tests' scale, so the backdrop in
        // the middle shows that world shapes are skipped altogether.
        shape(s, "Box", {0, 0, 0}, WorldShape::Kind::Box, 100, 100, kEngineRed);
        element(s, "Panel", 0, 0, 100, 100).add_component<engine::Image>(kEngineBlue);
    });
    draw();
    EXPECT_TRUE(same_rgb(at(640, 360), frontend::kBackdropColor));
    EXPECT_TRUE(same_rgb(at(50, 50), kBlue));
}

TEST_F(RenderTest, UiIsDrawnOverTheWorld) {
    build([](engine::Scene& s) {
        main_camera(s, 0, 0, 10, false);
        shape(s, "Box", {0, 0, 0}, WorldShape::Kind::Box, 10, 10, kEngineRed);
        element(s, "Hud", 600, 320, 80, 80).add_component<engine::Image>(kEngineBlue);
    });
    draw();
    EXPECT_TRUE(same_rgb(at(640, 360), kBlue));
    // The world box reaches from x 460 to 820 and the Hud from 600 to 680, so x 560 is still
    // world.
    EXPECT_TRUE(same_rgb(at(560, 360), kRed));
}

}  // namespace
}  // namespace fronttest
