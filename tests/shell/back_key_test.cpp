#include <gtest/gtest.h>

#include <string>

#include "game/shell/back_key.h"
#include "tests/shell/shell_fixture.h"

using engine::GameObject;
using shell_test::ShellTest;

namespace {

// A screen with a pause button under a pause panel's resume button, and a result panel that
// silences the key.
class BackKeyTest : public ShellTest {
  protected:
    BackKeyTest() {
        scene(shell_test::kGameplay, "Gameplay", [this](engine::Scene& s) {
            GameObject& root = s.create("Screen");
            back = &root.add_component<BackKey>();
            pause_panel = &panel(root, "PausePanel");
            resume = &button(*pause_panel, "Resume", [this] { clicked += "resume "; });
            pause = &button(root, "Pause", [this] { clicked += "pause "; });
            result = &panel(root, "Result");
            // Order matters: resume stands before pause, so with both on screen the key resumes
            // the game.
            back->buttons = {resume->get_component<engine::Button>(),
                             pause->get_component<engine::Button>()};
            back->blockers = {result};
        });
        engine.start(shell_test::kGameplay);
        frames(1);
    }

    BackKey* back = nullptr;
    GameObject* pause_panel = nullptr;
    GameObject* resume = nullptr;
    GameObject* pause = nullptr;
    GameObject* result = nullptr;
    std::string clicked;
};

TEST_F(BackKeyTest, ClicksTheFirstButtonThatCouldBePressedUnlessABlockerIsShown) {
    struct Case {
        const char* name;
        bool pause_panel_shown, resume_interactable, resume_enabled, pause_shown, result_shown;
        const char* clicked;
    };
    const Case cases[] = {
        {"running: the only shown button", false, true, true, true, false, "pause "},
        {"paused: the first of two shown buttons, only", true, true, true, true, false, "resume "},
        // The native ad's button lock guards against taps beside the ad; a key is no tap.
        {"a button locked against taps is still the key's", true, false, true, true, false,
         "resume "},
        {"a switched-off button is passed over", true, true, false, true, false, "pause "},
        {"nothing to press", false, true, true, false, false, ""},
        {"a blocker shown", true, true, true, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pause_panel->set_active(c.pause_panel_shown);
        resume->get_component<engine::Button>()->interactable = c.resume_interactable;
        resume->get_component<engine::Button>()->set_enabled(c.resume_enabled);
        pause->set_active(c.pause_shown);
        result->set_active(c.result_shown);
        resume->get_component<engine::Button>()->pressed_frames = 0;
        clicked.clear();
        frames(3);
        EXPECT_EQ(clicked, "") << "nothing without the key";
        back_key();
        EXPECT_EQ(clicked, c.clicked);
        EXPECT_EQ(resume->get_component<engine::Button>()->pressed_frames > 0,
                  std::string(c.clicked) == "resume ")
            << "the clicked button looks pressed";
    }
}

TEST_F(BackKeyTest, MissingEntriesAreSkipped) {
    // The null entry comes first, so the search has to step over it to reach a real button. The
    // expected click on pause relies on both panels starting hidden.
    back->buttons.insert(back->buttons.begin(), nullptr);
    back->blockers.push_back(nullptr);
    back_key();
    EXPECT_EQ(clicked, "pause ");
}

}  // namespace
