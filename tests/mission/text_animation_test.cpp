/*
 * Types a message into a label one character at a time and checks the texts shown, the clicks
 * played and the static instance pointer. The fixture puts a Text, an optional AudioSource and a
 * TextAnimation on one object, and the component finds the first two there by itself. Typing
 * starts after a delay in game time, and each step shows a longer prefix, beginning with the empty
 * one. That is why a message of n characters takes n + 1 steps and as many clicks.
 */
#include "game/mission/text_animation.h"

#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "tests/mission/mission_fixture.h"

namespace {

// Builds one typewriter per test and keeps pointers to its label and sound. The label begins as
// "before", so an untouched label can be told apart from one showing the empty prefix.
class TypewriterTest : public MissionTest {
  protected:
    /// A typewriter whose first text is `first`; with `with_click` false it has no audio source.
    void build(std::string first, bool with_click = true) {
        start_scene([=, this](engine::Scene& s) {
            auto& o = s.create("Statement");
            label = &o.add_component<engine::Text>("before");
            if (with_click) click = &o.add_component<engine::AudioSource>("key_click");
            typer = &o.add_component<TextAnimation>();
            // Filled in while the scene is being built, before the first frame can start the
            // typing routine.
            typer->Text = {first};
        });
    }
    /// Runs frames until the routine can have nothing left, noting each text the label shows.
    std::vector<std::string> shown_texts(double secs) {
        std::vector<std::string> seen;
        for (int i = 0; i < static_cast<int>(secs / kFrame); ++i) {
            frames(1);
            // Records a text only when it differs from the last one, so the result lists the
            // changes in order, however many frames each text stayed up.
            if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
        }
        return seen;
    }

    engine::Text* label = nullptr;
    engine::AudioSource* click = nullptr;
    TextAnimation* typer = nullptr;
};

TEST_F(TypewriterTest, TypesTheFirstTextOneCharacterPerStepWithAClickEach) {
    build("Go!");
    // Checked before any frame has run: the label reference and the instance pointer are already
    // in place once the scene has started.
    EXPECT_EQ(typer->textComp, label);
    EXPECT_EQ(TextAnimation::TextAnimation_Instance, typer);

    EXPECT_EQ(shown_texts(1.0), (std::vector<std::string>{"before", "", "G", "Go", "Go!"}));
    EXPECT_EQ(click->play_count(), 4) << "length + 1 clicks";
    EXPECT_EQ(typer->Source, click);
}

TEST_F(TypewriterTest, WaitsItsStartDelayInGameTime) {
    build("Hi");
    // Shorter than the start delay, so the pause below begins while the routine is still waiting.
    seconds(0.15);
    EXPECT_EQ(label->text, "before");
    engine.set_time_scale(0);
    seconds(2);
    EXPECT_EQ(label->text, "before");
    EXPECT_EQ(click->play_count(), 0);
    engine.set_time_scale(1);
    seconds(1);
    EXPECT_EQ(label->text, "Hi");
    // Three steps: the empty text, "H" and "Hi". The two paused seconds added none.
    EXPECT_EQ(click->play_count(), 3);
}

TEST_F(TypewriterTest, AnEmptyMessageShowsTheEmptyTextOnceAndClicksOnce) {
    build("");
    seconds(1);
    EXPECT_EQ(label->text, "");
    // The count of length + 1 also holds for length 0: the empty prefix is still one step with its
    // click.
    EXPECT_EQ(click->play_count(), 1);
}

TEST_F(TypewriterTest, NeverShowsHalfAMultiByteCharacter) {
    build("Zü✓");
    EXPECT_EQ(shown_texts(1.0), (std::vector<std::string>{"before", "", "Z", "Zü", "Zü✓"}));
    // The text is 6 bytes in UTF-8 (1 + 2 + 3) but 3 characters, so it takes 4 steps. Stepping by
    // bytes would give 7 and show broken sequences in between.
    EXPECT_EQ(click->play_count(), 4);
}

TEST_F(TypewriterTest, TyperTypesANewMessageAfterItsOwnDelay) {
    build("a");
    seconds(1);
    typer->Typer("xyz", 1.0f);
    EXPECT_EQ(typer->message, "xyz");
    EXPECT_FLOAT_EQ(typer->startdelay, 1.0f);
    seconds(0.9);
    // The old text stays up during the new delay; the label is not cleared when Typer() is called.
    EXPECT_EQ(label->text, "a");
    seconds(0.5);
    EXPECT_EQ(label->text, "xyz");
    // The clicks of both messages add up: "a" gives 2 and "xyz" gives 4.
    EXPECT_EQ(click->play_count(), 2 + 4);
}

TEST_F(TypewriterTest, TypesWithoutClicksWhenTheObjectHasNoSound) {
    build("ok", /*with_click=*/false);
    seconds(1);
    EXPECT_EQ(label->text, "ok");
}

TEST_F(TypewriterTest, NoTextToTypeIsLoggedAndTypesNothing) {
    start_scene([this](engine::Scene& s) {
        auto& o = s.create("Statement");
        label = &o.add_component<engine::Text>("before");
        o.add_component<TextAnimation>();
    });
    seconds(1);
    EXPECT_EQ(label->text, "before");
    auto all = logs();
    // A missing text is reported once over the whole second, and the label is left alone.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0].find("TextAnimation.Text has no text to type"), std::string::npos) << all[0];
}

TEST_F(TypewriterTest, TheLastTypewriterCreatedIsTheInstanceUntilItGoes) {
    build("a");
    auto& second = engine.create_object("Second");
    second.add_component<engine::Text>();
    auto& other = second.add_component<TextAnimation>();
    other.Text = {"b"};
    EXPECT_EQ(TextAnimation::TextAnimation_Instance, &other);
    // The older typewriter goes first. Its cleanup must compare the static pointer with itself
    // before clearing, or it would wipe out the newer one's entry.
    engine.destroy(typer->object());
    frames(1);
    EXPECT_EQ(TextAnimation::TextAnimation_Instance, &other) << "only its own reference is cleared";
    engine.destroy(second);
    frames(1);
    // Once the current instance is destroyed the pointer becomes null, so it never points at a
    // dead component.
    EXPECT_EQ(TextAnimation::TextAnimation_Instance, nullptr);
}

}  // namespace
