#pragma once
// Typewriter text: shows a message one character more each step, with a key click per step,
// on game time (a time scale of 0 holds it).
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/run_state.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class TextAnimation : public engine::Component {
  public:
    /// The typewriter created last; cleared when it goes.
    static inline TextAnimation* TextAnimation_Instance = nullptr;

    /// The text being typed.
    std::string message = "Hello World";
    /// Where the text is shown; the object's own label once created.
    engine::Text* textComp = nullptr;
    /// Seconds (game time) before the first step.
    float startdelay = 2;
    /// Seconds (game time) between steps.
    float typingDelay = 0.01f;
    /// Texts to type; the first is typed at start.
    std::vector<std::string> Text;
    /// Key-click sound; the object's own source before the first frame. May be null: the text
    /// is then typed without clicks.
    engine::AudioSource* Source = nullptr;

    /// Takes the object's own label and becomes `TextAnimation_Instance`.
    void when_created() override;
    /// Takes the object's own audio source and types `Text[0]` after 0.2 s.
    void before_first_frame() override;
    /// Clears `TextAnimation_Instance` when it is this typewriter.
    void when_destroyed() override;

    /// Types `msg` after `startTime` seconds (routine `TypeIn`).
    void Typer(const std::string& msg, float startTime);
    /// Waits `startdelay`, then shows the first 0, 1, ..., all characters of `message`, one
    /// step per `typingDelay`, clicking at each: length + 1 steps.
    engine::Routine TypeIn();

  private:
    static inline engine::RunStateReset reset_{[] { TextAnimation_Instance = nullptr; }};
};
