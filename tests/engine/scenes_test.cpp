/*
 * Runs the engine through scene changes and checks what is left afterwards. The fixture registers
 * three scenes by build index and name, each with a recorder that writes its life events into the
 * shared journal. A load or unload is only a request, so the tests call frames() before they check
 * the active scene, the objects found by name, the journal or the recorded scene events.
 */
#include <nlohmann/json.hpp>
#include "tests/engine/engine_fixture.h"

#include "platform/engine/ui.h"

using engine::GameObject;
using engine::Scene;

class ScenesTest : public EngineTest {
  protected:
    ScenesTest() {
        scene(0, "Menu", [this](Scene& s) {
            GameObject& play = s.create("Menu").create_child("Play");
            auto& b = play.add_component<engine::Button>();
            b.add_listener([this] {
                // Only queues the load. The flag set after it shows that the handler runs to its
                // end and is not cut off by the scene change.
                engine.load_scene("Game");
                after_load_call_ran = true;
            });
            recorder(s.create("MenuThing"), "menu");
        });
        scene(1, "Game", [this](Scene& s) { recorder(s.create("GameThing"), "game"); });
        scene(2, "Overlay", [this](Scene& s) { recorder(s.create("OverlayThing"), "overlay"); });
    }
    // Turns each recorded event of kind "scene" into "op:name", in recorded order, so loading Menu
    // reads "load:Menu". Events of other kinds are skipped.
    std::vector<std::string> scene_ops() const {
        std::vector<std::string> out;
        for (auto& e : engine.events().recorded())
            if (e["kind"] == "scene")
                out.push_back(e["op"].get<std::string>() + ":" + e["name"].get<std::string>());
        return out;
    }
    bool after_load_call_ran = false;
};

TEST_F(ScenesTest, LoadRequestedInAHandlerTakesEffectAtTheEndOfTheFrame) {
    engine.start(0);
    ASSERT_EQ(engine.press("Menu/Play"), "");
    frames(1);
    EXPECT_TRUE(after_load_call_ran) << "code after the load still runs";
    EXPECT_EQ(engine.active_scene()->name(), "Game");
    EXPECT_EQ(engine.find("MenuThing"), nullptr);
    auto it = std::find(journal.begin(), journal.end(), "menu.hidden");
    ASSERT_NE(it, journal.end());
    // The old scene's objects must be hidden before the new scene's objects are created.
    EXPECT_LT(it, std::find(journal.begin(), journal.end(), "game.created"));
}

TEST_F(ScenesTest, SceneIsReachedByNameOrBuildIndexAndUnknownOnesAreLogged) {
    engine.start(0);
    engine.load_scene(1);
    frames(1);
    EXPECT_EQ(engine.active_scene()->name(), "Game");
    engine.load_scene("Nowhere");
    engine.load_scene(42);
    frames(1);
    EXPECT_EQ(engine.active_scene()->name(), "Game");
    // One line for the unknown name and one for the unknown index.
    EXPECT_EQ(logs().size(), 2u);
}

TEST_F(ScenesTest, AdditiveLoadAddsOnTopAndUnloadRemovesOnlyIt) {
    engine.start(0);
    engine.load_scene_additive("Overlay");
    frames(1);
    ASSERT_EQ(engine.loaded_scenes().size(), 2u);
    EXPECT_NE(engine.find("MenuThing"), nullptr);
    EXPECT_NE(engine.find("OverlayThing"), nullptr);
    // Index 2 is Overlay, which was loaded by name above.
    engine.unload_scene(2);
    frames(1);
    EXPECT_EQ(engine.find("OverlayThing"), nullptr);
    EXPECT_NE(engine.find("MenuThing"), nullptr);
    EXPECT_EQ(scene_ops(),
              (std::vector<std::string>{"load:Menu", "load_additive:Overlay", "unload:Overlay"}));
}

TEST_F(ScenesTest, KeepAliveObjectsSurviveLoadsWithTheirComponents) {
    engine.start(0);
    GameObject& manager = engine.create_object("AdManager");
    auto& rec = recorder(manager, "keep");
    engine.keep_alive(manager);
    engine.load_scene("Game");
    frames(2);
    engine.load_scene("Menu");
    frames(2);
    EXPECT_EQ(engine.find("AdManager"), &manager);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keep.hidden"), 0);
    // Two frames after each of the two loads. The count carries on because the same component
    // lives through both.
    EXPECT_EQ(rec.frames, 4);
}

TEST_F(ScenesTest, PressingAHiddenOrDisabledButtonIsRefused) {
    engine.start(0);
    // press() returns an empty string on success and some text when it refuses.
    EXPECT_NE(engine.press("Menu/Nope"), "");
    GameObject* play = engine.find("Menu/Play");
    play->get_component<engine::Button>()->interactable = false;
    EXPECT_NE(engine.press("Menu/Play"), "");
    // Made pressable again so that the next refusal can only come from hiding the object.
    play->get_component<engine::Button>()->interactable = true;
    play->set_active(false);
    EXPECT_NE(engine.press("Menu/Play"), "");
    // Gives a wrongly queued load the frame it would need to show.
    frames(1);
    EXPECT_EQ(engine.active_scene()->name(), "Menu");
}
