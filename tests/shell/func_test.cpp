/*
 * Drives the pause menu and the scene buttons of Func through a headless engine with three
 * registered scenes. Pausing stops game time and audio and asks for an ad, and resuming undoes
 * both and changes the banners. The remaining handlers are checked by what they leave behind:
 * scene loads, ad calls, the stored level and quit calls. Each load of the gameplay scene builds a
 * new Func and updates the shared pointer, so handlers must be called through it after the load.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/shell/func.h"
#include "tests/shell/shell_fixture.h"

using engine::GameObject;
using shell_test::ShellTest;

namespace {

class FuncTest : public ShellTest {
  protected:
    FuncTest() {
        scene(shell_test::kMainMenu, "Main_Menu", [](engine::Scene& s) { s.create("Menu"); });
        scene(shell_test::kLevelSelection, "Level_Selection",
              [](engine::Scene& s) { s.create("Levels"); });
        scene(shell_test::kGameplay, "Gameplay", [this](engine::Scene& s) {
            GameObject& menu = s.create("Gameplay").create_child("PauseMenu");
            func = &menu.add_component<Func>();
            button(menu, "Pause", [this] { func->pause(); });
            button(menu, "Resume", [this] { func->Resume(); });
        });
    }
    // The events of the start itself are cleared, so a test sees only what its own actions cause.
    void start_mission() {
        engine.start(shell_test::kGameplay);
        frames(1);
        engine.events().clear_recorded();
    }

    Func* func = nullptr;
};

TEST_F(FuncTest, PauseFreezesGameTimeAndAudioAndAsksForTheSelectionInterstitial) {
    start_mission();
    press("Gameplay/PauseMenu/Pause");
    EXPECT_EQ(engine.time_scale(), 0.0f);
    EXPECT_TRUE(engine.audio_listener().paused);
    EXPECT_EQ(ad_calls(), std::vector<std::string>{"showAd:selection"});

    double frozen = engine.time();
    frames(30);
    // Exact equality is right here: at a time scale of 0 the 30 frames add nothing to the clock.
    EXPECT_EQ(engine.time(), frozen);

    press("Gameplay/PauseMenu/Resume");
    EXPECT_EQ(engine.time_scale(), 1.0f);
    EXPECT_FALSE(engine.audio_listener().paused);
    EXPECT_EQ(ad_calls(), (std::vector<std::string>{"showAd:selection", "HideBigBanner",
                                                    "request_smart_banner"}));
}

TEST_F(FuncTest, ANewMissionStartUndoesAPauseLeftBehind) {
    start_mission();
    func->pause();
    // Resume is skipped on purpose, so the scale of 0 and the paused audio are still in force when
    // the scene loads again.
    func->Restart();
    frames(2);  // the load, then the new screen's first frame
    EXPECT_EQ(engine.time_scale(), 1.0f);
    EXPECT_FALSE(engine.audio_listener().paused);
}

TEST_F(FuncTest, MenuButtonsLoadTheirScenesAndKeepOrRaiseTheSelectedLevel) {
    struct Case {
        const char* name;
        // A member pointer lets one loop call every handler in the same way.
        void (Func::*handler)();
        const char* load;  // nullptr: no scene is loaded
        bool hides_big_banner;
        int selected_level_after;  // stored 4 before, with only level 0 open
    };
    const Case cases[] = {
        {"Main_Menu_Scene", &Func::Main_Menu_Scene, "Main_Menu", true, 4},
        {"Restart", &Func::Restart, "Gameplay", true, 4},
        {"Next_Mission", &Func::Next_Mission, "Gameplay", true, 5},
        {"Gameplay_Scene", &Func::Gameplay_Scene, "Gameplay", false, 4},
        {"Level_Selection", &Func::Level_Selection, "Level_Selection", false, 4},
        {"Level_Selection_Scene", &Func::Level_Selection_Scene, "Level_Selection", false, 4},
        {"Exit", &Func::Exit, nullptr, false, 4},
        {"Go_Vehicle_Selection", &Func::Go_Vehicle_Selection, nullptr, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same state, so a level raised by Next_Mission does not reach
        // the next one.
        engine::reset_run_state();
        store.set_int("Selected_Level", 4);
        store.set_int("UnlockedLevel", 1);
        engine.load_scene("Gameplay");
        frames(2);
        // Loading the gameplay scene is itself recorded and would otherwise appear among the
        // handler's scene loads.
        engine.events().clear_recorded();

        std::invoke(c.handler, *func);
        frames(1);
        EXPECT_EQ(scene_loads(),
                  c.load ? std::vector<std::string>{c.load} : std::vector<std::string>{});
        EXPECT_EQ(ad_calls(), c.hides_big_banner ? std::vector<std::string>{"HideBigBanner"}
                                                 : std::vector<std::string>{});
        // Next_Mission goes from 4 to 5 even though only level 0 is open, so the handler does not
        // check the unlocked count.
        EXPECT_EQ(store.get_int("Selected_Level", 0), c.selected_level_after);
    }
    // The count covers all eight cases together, so a second handler that quits would make it 2.
    EXPECT_EQ(device.quit_calls, 1) << "only Exit quits";
}

}  // namespace
