#pragma once
// What a hit looks like: when the damage meter (the slider in the meter look)
// drops, the camera shakes for a moment and the meter flashes red. The game only
// lowers the meter's value; the front end sees the drop between two frames.
#include "platform/engine/math.h"

namespace frontend {

struct UiTree;

/// Watches the damage meter and times the shake and the flash of the last hit.
class HitFeedback {
  public:
    static constexpr double kShakeSeconds = 0.4;
    static constexpr double kFlashSeconds = 0.9;

    /// Reads the meter of this frame; only a game frame (not a picture) can see a hit.
    void observe(const UiTree& ui, double now, bool game_frame);
    /// Where the camera is pushed now (world units), fading out over the shake.
    engine::Vec3 shake(double now) const;
    /// How strongly the meter is lit red now, 0..1, blinking while it fades.
    float flash(double now) const;

  private:
    float last_value_ = 0;
    bool have_value_ = false;
    double hit_at_ = -1e9;
};

}  // namespace frontend
