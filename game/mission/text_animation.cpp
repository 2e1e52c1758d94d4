#include "game/mission/text_animation.h"

#include <stdexcept>

#include "game/mission/mission_support.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace {

/// Byte offsets where each character of UTF-8 `text` starts, plus its end: a step never shows
/// half a character. Bytes that are not valid UTF-8 lead bytes count as one character each.
std::vector<size_t> character_ends(const std::string& text) {
    std::vector<size_t> ends{0};
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t len = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 1;
        size_t next = i + 1;
        while (next < text.size() && next < i + len &&
               (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        i = next;
        ends.push_back(i);
    }
    return ends;
}

}  // namespace

void TextAnimation::when_created() {
    textComp = object().get_component<engine::Text>();
    TextAnimation_Instance = this;
}

void TextAnimation::before_first_frame() {
    Source = object().get_component<engine::AudioSource>();
    if (Text.empty()) throw std::out_of_range("TextAnimation.Text has no text to type");
    Typer(Text[0], 0.2f);
}

void TextAnimation::when_destroyed() {
    if (TextAnimation_Instance == this) TextAnimation_Instance = nullptr;
}

void TextAnimation::Typer(const std::string& msg, float startTime) {
    startdelay = startTime;
    message = msg;
    start_routine(TypeIn());
}

engine::Routine TextAnimation::TypeIn() {
    // Taken before the wait: a later Typer on this component changes the fields, not the text
    // this routine was started for.
    const std::string text = message;
    co_await engine::WaitForSeconds{startdelay};
    for (size_t end : character_ends(text)) {
        mission::need(textComp, "TextAnimation.textComp").text = text.substr(0, end);
        if (Source) Source->play();
        co_await engine::WaitForSeconds{typingDelay};
    }
}
