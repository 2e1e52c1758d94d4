#include "game/mission/time_count_down.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "game/mission/game_obj.h"
#include "game/mission/mission_support.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"

void TimeCountDown::before_first_frame() {
    Time_INS = this;
}

void TimeCountDown::when_destroyed() {
    if (Time_INS == this) Time_INS = nullptr;
}

void TimeCountDown::every_frame() {
    if (!TimeOut) return;
    // Read at the first step, not at creation: the scene may set the start value up to then.
    if (!counted_) {
        given_time_ = totalTime;
        counted_ = true;
    }
    totalTime -= engine::Time::delta_time();
    UpdateLevelTimer(totalTime);
}

namespace {

// Minutes and seconds as the timer shows them; minutes stay a double so a scene may start the
// clock at any value without overflowing a cast.
std::pair<double, int> shown_time(float totalSeconds) {
    if (!(totalSeconds > 0)) return {0, 0};
    double minutes = std::floor(totalSeconds / 60.0f);
    // Half to even, spelled out rather than left to the floating-point rounding mode:
    // 11.5 s shows 00:12 and 10.5 s shows 00:10.
    float rest = std::fmod(totalSeconds, 60.0f);
    float whole = std::floor(rest);
    int seconds = static_cast<int>(whole);
    float frac = rest - whole;
    if (frac > 0.5f || (frac == 0.5f && seconds % 2 != 0)) ++seconds;
    if (seconds == 60) {
        minutes += 1;
        seconds = 0;
    }
    return {minutes, seconds};
}

std::string text_of(std::pair<double, int> shown) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02.0f:%02d", shown.first, shown.second);
    return buf;
}

}  // namespace

std::string TimeCountDown::format_time(float totalSeconds) {
    return text_of(shown_time(totalSeconds));
}

void TimeCountDown::UpdateLevelTimer(float totalSeconds) {
    engine::Text& label = mission::need(timer, "TimeCountDown.timer");
    // The label changes once a second; formatting it in every frame was most of the timer's
    // cost. Anyone else writing the label makes the next call write it again.
    const auto shown = shown_time(totalSeconds);
    if (shown != shown_ || label.text != shown_text_) {
        shown_ = shown;
        shown_text_ = text_of(shown);
        label.text = shown_text_;
    }
    // The test is on the running total, not on the value shown: a caller formatting some other
    // time must not end the mission.
    if (totalTime <= 0) {
        TimeOut = false;
        GameObj& registry = mission::need(GameObj::G_INS, "GameObj.G_INS");
        mission::need(registry.TimeOut_Panel, "GameObj.TimeOut_Panel").set_active(true);
        engine::Time::set_time_scale(0);
        engine::AudioListener::set_volume(0);
    }
}
