#pragma once
// The coin balance of the success panel counting up from what the player had to what the win
// brought, so the player sees the coins go in. It only shows: the coins are paid once, by the
// mission, before the count starts. It runs on real time, because the game freezes (time scale
// 0) two seconds after the win, and ends on the exact balance it was given.
#include "platform/engine/component.h"

namespace engine {
class Text;
}

/// Sits on the object of the balance's text label.
class CoinCountUp : public engine::Component {
  public:
    /// Real seconds from the old balance to the new.
    float seconds = 1.2f;

    /// Shows `from` now and counts to `to`; a `to` below `from` is shown at once.
    void count(int from, int to);
    /// One step of the count, on the real time that passed.
    void every_frame() override;
    /// Whether the count has not reached its end yet.
    bool counting() const { return counting_; }

  private:
    void show(long long value);

    long long from_ = 0, to_ = 0;
    double elapsed_ = 0;
    bool counting_ = false;
};
