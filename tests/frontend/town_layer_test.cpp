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
            world.create_child("Ground")
                .add_component<engine::WorldShape>(engine::WorldShape::Kind::Box, 400, 400, kGrass,
                                                   0)
                .art = engine::WorldShape::Art::Grass;
            road = &world.create_child("Roads").create_child("Road_0");
            road->add_component<engine::WorldShape>(engine::WorldShape::Kind::Box, 12, 300,
                                                    engine::Color{0.2f, 0.2f, 0.2f, 1}, 1)
                .art = engine::WorldShape::Art::Road;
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

namespace fronttest {
namespace {

// Turned, the town is copied by the game itself; while the turn holds and only the camera
// travels, it keeps what it turned and turns only what comes into view, and the road, the
// pavement and the grass still lie where the camera sees them.
TEST_F(TownLayerTest, ATravellingTurnedViewTurnsOnlyWhatComesIntoView) {
    const auto& town = canvas.renderer().world().town();
    using Copy = frontend::TownLayer::Copy;
    EXPECT_TRUE(same_rgb(seen({0, 0, 0}, 30, {3, 0, 4}), kAsphalt, 8));
    EXPECT_EQ(town.last_copy(), Copy::Turned);
    const long first = town.pixels_turned();
    EXPECT_GE(first, 1280L * 720) << "the first view is turned whole";
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        const engine::Vec3 eye{0, 0, 0.37f * static_cast<float>(i)};
        EXPECT_TRUE(same_rgb(seen(eye, 30, eye + engine::Vec3{3, 0, 4}), kAsphalt, 8)) << "lane";
        EXPECT_TRUE(same_rgb(seen(eye, 30, eye + engine::Vec3{-8, 0, 4}), kPavement, 8))
            << "pavement";
    }
    // Each step of 0.37 units brings about five pixels into view, not a whole screen.
    EXPECT_LT(town.pixels_turned() - first, 20L * 1280 * 30);
    // What it kept is what a fresh copy shows, but for edges half a pixel apart.
    const std::vector<std::uint8_t> kept = canvas.rgba();
    frontend::OffscreenCanvas fresh;
    fresh.renderer().draw(engine, false);
    const std::vector<std::uint8_t> whole = fresh.rgba();
    ASSERT_EQ(kept.size(), whole.size());
    long differ = 0;
    for (size_t i = 0; i < kept.size(); i += 4)
        differ += std::abs(kept[i] - whole[i]) + std::abs(kept[i + 1] - whole[i + 1]) > 24;
    EXPECT_LT(differ, 1280L * 720 / 50) << "pixels unlike a fresh copy";
    // A new turn is turned whole again.
    seen({0, 0, 8}, 60, {3, 0, 8});
    EXPECT_GE(town.pixels_turned() - first, 1280L * 720);
    EXPECT_TRUE(same_rgb(seen({0, 0, 8}, 60, {3, 0, 12}), kAsphalt, 8));
}

}  // namespace
}  // namespace fronttest
