/*
 * Moves a text label from one number to another along a curve that slows towards the end; count()
 * sets the two ends and every_frame() advances until the total is shown.
 */
#include "game/mission/coin_count_up.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"

void CoinCountUp::count(int from, int to) {
    from_ = from;
    to_ = to;
    elapsed_ = 0;
    // The check on seconds also keeps every_frame from dividing by zero.
    counting_ = to > from && seconds > 0;
    show(counting_ ? from_ : to_);
}

void CoinCountUp::every_frame() {
    if (!counting_) return;
    elapsed_ += engine::Time::unscaled_delta_time();
    const double k = std::clamp(elapsed_ / seconds, 0.0, 1.0);
    if (k >= 1) {
        counting_ = false;
        show(to_);
        return;
    }
    // Fast first, slowing into the total, as a till settles.
    const double eased = 1 - (1 - k) * (1 - k);
    // From 1000 to 1500, half the time gives eased 0.75 and shows 1375.
    show(from_ + std::llround(static_cast<double>(to_ - from_) * eased));
}

void CoinCountUp::show(long long value) {
    if (auto* label = object().get_component<engine::Text>()) label->text = std::to_string(value);
}
