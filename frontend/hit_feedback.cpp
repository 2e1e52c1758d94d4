/*
 * Times the effects of a hit from one stored moment. observe compares the meter with its previous
 * reading and stamps hit_at_, and shake and flash work out their strength from the time since
 * then. The calls must share one clock for now.
 */
#include "frontend/hit_feedback.h"

#include <cmath>

#include "frontend/ui_tree.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace frontend {
namespace {

constexpr float kShakeAmplitude = 0.6f;  // world units at the moment of the hit

}  // namespace

void HitFeedback::observe(const UiTree& ui, double now, bool game_frame) {
    for (const UiNode& n : ui.nodes) {
        if (!n.slider || !n.transform || n.transform->look != engine::RectTransform::Look::Meter)
            continue;
        const float value = n.slider->value();
        // The reading is stored on picture frames too, so a drop first seen there is not counted
        // as a hit later.
        if (game_frame && have_value_ && value < last_value_ - 1e-4f) hit_at_ = now;
        last_value_ = value;
        have_value_ = true;
        return;
    }
    have_value_ = false;  // a new mission starts with a full meter, not a hit
}

engine::Vec3 HitFeedback::shake(double now) const {
    const double t = now - hit_at_;
    if (t < 0 || t > kShakeSeconds) return {};
    const float fade = static_cast<float>(1 - t / kShakeSeconds) * kShakeAmplitude;
    return {fade * static_cast<float>(std::sin(t * 71)), 0,
            fade * static_cast<float>(std::cos(t * 53))};
}

float HitFeedback::flash(double now) const {
    const double t = now - hit_at_;
    if (t < 0 || t > kFlashSeconds) return 0;
    // Half a second after the hit, the fade is 0.44 and the blink is in its dim half, giving 0.2.
    const float blink = std::fmod(t, 0.3) < 0.15 ? 1.0f : 0.45f;
    return static_cast<float>(1 - t / kFlashSeconds) * blink;
}

}  // namespace frontend
