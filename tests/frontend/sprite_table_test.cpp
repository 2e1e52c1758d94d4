// What the front end draws for each shape the scenes make: each shape is drawn
// by the art role its scene gives it, and the games' scenes give every shape one.
#include "frontend/sprite_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "tests/support/test_run.h"

namespace {

using frontend::SpriteKind;

// The shapes of the scene with no art of their own: the window would draw them flat.
std::vector<std::string> shapes_without_art(const engine::Scene& scene, int& shapes) {
    std::vector<std::string> flat;
    std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
        if (const auto* s = o.get_component<engine::WorldShape>()) {
            ++shapes;
            if (frontend::sprite_for(s->art) == SpriteKind::Flat) flat.push_back(o.path());
        }
        for (const auto& c : o.children()) visit(*c);
    };
    for (const auto& root : scene.roots()) visit(*root);
    return flat;
}

TEST(SpriteTable, EveryShapeOfTheStandAndTheMissionIsGivenItsArt) {
    testkit::TestRun run{{.ad_profile = "no-fill"}};
    run.store().set_int("ConsentAd", 1);
    run.ship_streaming_files();
    run.start();
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    ASSERT_EQ(run.script("press Main_Menu/MenuPanel/Play\nuntil-scene Level_Selection 5\n"), "");
    for (const char* scene : {"Level_Selection", "Gameplay"}) {
        SCOPED_TRACE(scene);
        if (std::string(scene) == "Gameplay") {
            ASSERT_EQ(run.script("frames 2\npress Level_Selection/Penal_playerSelection/Play\n"
                                 "until-scene Level_Selection 5\nframes 2\n"
                                 "press Level_Selection/penal_levelselection/Levels/Level_0/Open/"
                                 "Button\nuntil-scene Gameplay 12\nframes 2\n"),
                      "");
        }
        int shapes = 0;
        EXPECT_EQ(shapes_without_art(*run.engine().active_scene(), shapes),
                  std::vector<std::string>{});
        EXPECT_GT(shapes, 0);
    }
}

}  // namespace
