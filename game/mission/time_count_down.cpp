#include "game/mission/time_count_down.h"

#include <cmath>
#include <cstdio>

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
    totalTime -= engine::Time::delta_time();
    UpdateLevelTimer(totalTime);
}

std::string TimeCountDown::format_time(float totalSeconds) {
    if (!(totalSeconds > 0)) return "00:00";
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
    // Minutes as a double: a scene may start the clock at any value without overflowing a cast.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02.0f:%02d", minutes, seconds);
    return buf;
}

void TimeCountDown::UpdateLevelTimer(float totalSeconds) {
    mission::need(timer, "TimeCountDown.timer").text = format_time(totalSeconds);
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
