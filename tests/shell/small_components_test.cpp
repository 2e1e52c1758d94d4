/*
 * Covers two small scene components: one that places a copy of a template at its own pose, and one
 * that stores and logs a game id early in scene start. Each test builds a scene with just the
 * objects it needs, starts it, and checks the objects or the store.
 */
#include <gtest/gtest.h>

#include "game/shell/game_id.h"
#include "game/shell/start.h"
#include "platform/engine/runtime.h"
#include "tests/shell/shell_fixture.h"

using engine::GameObject;
using shell_test::ShellTest;

namespace {

using SmallComponentsTest = ShellTest;

TEST_F(SmallComponentsTest, SpawnerPlacesOneCopyOfItsTemplateWhereItStands) {
    int copies = 0;
    scene(shell_test::kGameplay, "Gameplay", [&](engine::Scene& s) {
        GameObject& parent = s.create("Spawners");
        parent.set_position({10, 0, 0});
        // The turn adds to the child's own 15 degrees, giving a world yaw of 105.
        parent.set_euler_angles({0, 90, 0});
        GameObject& spot = parent.create_child("Spot");
        // Local and world pose differ, so a copy placed at the local pose is caught.
        spot.set_local_position({0, 0, 4});
        spot.set_local_euler_angles({0, 15, 0});
        spot.add_component<start>().instiate = [&](GameObject& root) {
            ++copies;
            root.set_name("Bus");
            root.create_child("Wheel");
        };
    });
    engine.start(shell_test::kGameplay);
    GameObject* spot = engine.find("Spawners/Spot");
    ASSERT_NE(spot, nullptr);
    // Several frames are run so that a spawner repeating itself each frame would push the count
    // above 1.
    frames(3);

    EXPECT_EQ(copies, 1) << "once, before the first frame only";
    GameObject* bus = engine.find("Bus");
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->parent(), nullptr);
    EXPECT_EQ(bus->position(), spot->position());
    EXPECT_EQ(bus->euler_angles(), spot->euler_angles());
    EXPECT_NE(bus->find("Wheel"), nullptr);
}

TEST_F(SmallComponentsTest, GameIdIsStoredAndLoggedBeforeTheRestOfItsSceneStarts) {
    std::string seen_at_creation;
    // Copies the stored id at the moment of its own creation, which makes the order of the two
    // components visible.
    struct Reader : engine::Component {
        std::string* seen;
        explicit Reader(std::string* s) : seen(s) {}
        void when_created() override { *seen = engine::Prefs::get_string("GameId"); }
    };
    scene(1, "Splash", [&](engine::Scene& s) {
        // Identity must come before Reader, since the test relies on creation order. The id is
        // assigned after add_component returns, so the component has to read it later than its own
        // construction.
        s.create("Identity").add_component<GameId>().gameid = "BusCity_";
        s.create("Reader").add_component<Reader>(&seen_at_creation);
    });
    engine.start(1);
    EXPECT_EQ(store.get_string("GameId", "?"), "BusCity_");
    EXPECT_EQ(logs(), std::vector<std::string>{"BusCity_"});
    EXPECT_EQ(seen_at_creation, "BusCity_") << "created first, read by a later component";
}

}  // namespace
