#pragma once
#include "platform/engine/component.h"

namespace vehicles {
class PingPongTween;
}

/// A marker over a parking point that bobs: up to a local height of 2 over 1 s of game time and
/// back, forever, starting over each time it is shown.
class ParkingPointAnimation : public engine::Component {
  public:
    /// Local height at the top of the bob.
    static constexpr float kTopHeight = 2.0f;
    /// Seconds of one way up (and of one way down).
    static constexpr float kLegSeconds = 1.0f;

    /// Gives the object its bobbing tween, which starts over on every show from then on.
    void when_created() override;

    /// The tween doing the bobbing, once created.
    vehicles::PingPongTween* tween() const { return tween_; }

  private:
    vehicles::PingPongTween* tween_ = nullptr;
};
