// The still town drawn from its cached picture: roads, pavements and grass where
// the camera sees them, turned with the camera, and the picture painted again
// only when the view leaves it or the town changes.
#include "frontend/town_layer.h"

#include <gtest/gtest.h>

#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

constexpr SDL_Color kAsphalt{60, 63, 70, 255};
constexpr SDL_Color kPavement{176, 174, 166, 255};
const engine::Color kGrass{0.36f, 0.58f, 0.32f, 1};

class TownLayerTest : public RenderTest {
  protected:
    void SetUp() override {
        build([&](engine::Scene& s) {
            camera = &s.create("Camera");
            camera->set_tag("MainCamera");
            camera->add_component<engine::Camera>().half_height = 28;  // 12.86 pixels a unit
            engine::GameObject& world = s.create("World");
            world.create_child("Ground").add_component<engine::WorldShape>(
                engine::WorldShape::Kind::Box, 400, 400, kGrass, 0);
            road = &world.create_child("Roads").create_child("Road_0");
            road->add_component<engine::WorldShape>(engine::WorldShape::Kind::Box, 12, 300,
                                                    engine::Color{0.2f, 0.2f, 0.2f, 1}, 1);
        });
    }
    // Where a ground point lands while the camera looks from `eye`, turned by `yaw`.
    SDL_Color seen(engine::Vec3 eye, float yaw, engine::Vec3 ground) {
        camera->set_position(eye);
        camera->set_euler_angles({0, yaw, 0});
        draw();
        frontend::WorldView v(eye, 28, yaw);
        frontend::CanvasPoint c = v.to_canvas(ground);
        return at(c.x, c.y);
    }
    long paints() { return canvas.renderer().world().town().paints(); }

    engine::GameObject* camera = nullptr;
    engine::GameObject* road = nullptr;
};

TEST_F(TownLayerTest, RoadPavementAndGrassLieWhereTheTurnedCameraSeesThem) {
    for (float yaw : {0.0f, 30.0f, 135.0f}) {
        SCOPED_TRACE(yaw);
        EXPECT_TRUE(same_rgb(seen({0, 0, 0}, yaw, {3, 0, 4}), kAsphalt, 8)) << "the lane";
        EXPECT_TRUE(same_rgb(seen({0, 0, 0}, yaw, {-8, 0, 4}), kPavement, 8)) << "the pavement";
        EXPECT_TRUE(same_rgb(seen({0, 0, 0}, yaw, {16, 0, 4}), frontend::to_sdl(kGrass), 30))
            << "the grass (a tree may stand there)";
    }
}

TEST_F(TownLayerTest, ThePictureIsPaintedAgainOnlyWhenTheViewLeavesItOrTheTownChanges) {
    seen({0, 0, 0}, 0, {3, 0, 0});
    const long first = paints();
    EXPECT_GE(first, 1);
    // A little way along the road and a turn stay inside the picture.
    for (int i = 0; i < 10; ++i) seen({0, 0, static_cast<float>(i)}, 3.0f * i, {3, 0, 0});
    EXPECT_EQ(paints(), first);
    // Far along, the next picture is painted behind the shown one a band a frame.
    for (int i = 0; i < 3 * frontend::TownLayer::kBands; ++i)
        seen({0, 0, 30 + 2.0f * i}, 0, {3, 0, 0});
    EXPECT_GT(paints(), first);
    EXPECT_TRUE(same_rgb(seen({0, 0, 90}, 0, {3, 0, 90}), kAsphalt, 8));
    // The road moves: the town is painted afresh at once.
    const long before = paints();
    road->set_position({20, 0, 0});
    EXPECT_TRUE(same_rgb(seen({0, 0, 90}, 0, {23, 0, 90}), kAsphalt, 8));
    EXPECT_GT(paints(), before);
}

}  // namespace
}  // namespace fronttest
