#include "platform/vehicles/ping_pong_tween.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace vehicles {
namespace {
// Sine ease in and out. A plain function rather than a tweeny tween: tweeny steps in whole
// milliseconds and would drift against game time over a long run; this is exact at any frame rate.
float ease(float t) {
    return 0.5f - 0.5f * std::cos(engine::kPi * t);
}
}  // namespace

float PingPongTween::coordinate() const {
    engine::Vec3 p = object().local_position();
    return axis == Axis::X ? p.x : axis == Axis::Y ? p.y : p.z;
}

void PingPongTween::set_coordinate(float value) {
    engine::Vec3 p = object().local_position();
    (axis == Axis::X ? p.x : axis == Axis::Y ? p.y : p.z) = value;
    object().set_local_position(p);
}

void PingPongTween::when_shown() {
    start_ = coordinate();
    elapsed_ = 0;
    running_ = true;
}

void PingPongTween::every_frame() {
    if (!running_) return;
    elapsed_ += engine::Time::delta_time();
    if (duration <= 0) {
        set_coordinate(target);
        return;
    }
    double cycle = std::fmod(elapsed_, 2.0 * duration);
    float t = static_cast<float>(cycle <= duration ? cycle / duration : 2.0 - cycle / duration);
    set_coordinate(start_ + (target - start_) * ease(t));
}

void PingPongTween::when_hidden() {
    if (!running_) return;
    running_ = false;
    set_coordinate(start_);
}

}  // namespace vehicles
