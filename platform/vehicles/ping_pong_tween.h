#pragma once
#include "platform/engine/component.h"

namespace vehicles {

/// Bobs its object along one local axis: from where it is when shown to `target` over `duration`
/// seconds of game time and back, forever, eased at both ends. Hidden, it puts the object back
/// where it started and stops; shown again, it starts over from there.
class PingPongTween : public engine::Component {
  public:
    enum class Axis { X, Y, Z };

    /// The local coordinate that moves.
    Axis axis = Axis::Y;
    /// The far end, in local units on `axis`.
    float target = 2.0f;
    /// Seconds of game time one way (a full there-and-back takes twice as long).
    float duration = 1.0f;

    /// The local coordinate it started from when last shown.
    float start_value() const { return start_; }

    void when_shown() override;
    void every_frame() override;
    void when_hidden() override;

  private:
    float coordinate() const;
    void set_coordinate(float value);

    float start_ = 0;
    double elapsed_ = 0;
    bool running_ = false;
};

}  // namespace vehicles
