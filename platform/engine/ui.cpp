#include "platform/engine/ui.h"

#include "platform/engine/engine.h"

namespace engine {

void Slider::set_value(float v) {
    if (v < min_value) v = min_value;
    if (v > max_value) v = max_value;
    if (v == value_) return;
    value_ = v;
    for (auto& fn : on_value_changed) fn(value_);
}

void Button::click() {
    pressed_frames = 6;
    // A handler may hide or destroy the button; the list is copied first.
    auto handlers = on_click;
    for (auto& fn : handlers) engine().guarded("button handler", this, fn);
}

}  // namespace engine
