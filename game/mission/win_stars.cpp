/*
 * Turns the running mission's timer and damage meter into stars: record_of_running_mission takes a
 * snapshot, win_stars counts from that record alone, and when_shown keeps the count and switches
 * the marks to match it.
 */
#include "game/mission/win_stars.h"

#include <algorithm>

#include "game/mission/game_obj.h"
#include "game/mission/time_count_down.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

int win_stars(const WinRecord& r) {
    int stars = 1;
    // A level without a limit cannot be won late.
    if (!(r.time_given > 0) || r.time_left >= WinStars::kTimeShare * r.time_given) ++stars;
    if (r.condition_kept >= WinStars::kConditionShare) ++stars;
    return stars;
}

WinRecord WinStars::record_of_running_mission() {
    WinRecord r;
    if (const TimeCountDown* timer = TimeCountDown::Time_INS) {
        r.time_left = timer->totalTime;
        r.time_given = timer->given_time();
    }
    const GameObj* g = GameObj::G_INS;
    if (const engine::Slider* meter = g ? g->ParkingSlider : nullptr) {
        // A meter running from 20 to 120 that stands at 95 gives (95 - 20) / 100 = 0.75, just
        // enough for the condition star.
        const float span = meter->max_value - meter->min_value;
        r.condition_kept =
            span > 0 ? std::clamp((meter->value() - meter->min_value) / span, 0.0f, 1.0f) : 1.0f;
    }
    return r;
}

void WinStars::when_shown() {
    stars_ = win_stars(record_of_running_mission());
    for (size_t i = 0; i < Earned.size(); ++i)
        if (Earned[i]) Earned[i]->set_active(static_cast<int>(i) < stars_);
}
