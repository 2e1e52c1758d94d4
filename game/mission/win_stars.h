#pragma once
// The stars of a won mission, on the success panel: one for the win, one for arriving with time
// to spare, one for bringing the bus back in good condition. They say how well the mission went
// and nothing more: the coins a win pays do not depend on them.
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

/// What the stars are counted from, read when the success panel is shown (before the win's bonus
/// seconds are added to the timer).
struct WinRecord {
    /// Seconds left on the level timer.
    float time_left = 0;
    /// Seconds the level gave (the timer's value when it started counting); 0 or less: no limit.
    float time_given = 0;
    /// The damage meter's value as a share of its range, 0 .. 1 (1: no damage).
    float condition_kept = 1;
};

/// 1 to 3 stars: 1 for the win, +1 when at least a quarter of the level's time is left, +1 when
/// the bus kept at least three quarters of its condition.
int win_stars(const WinRecord& record);

/// On the success panel: shows one mark per star earned when the panel is shown.
class WinStars : public engine::Component {
  public:
    /// Share of the level's time to have left for the time star.
    static constexpr float kTimeShare = 0.25f;
    /// Share of the bus's condition to have kept for the condition star.
    static constexpr float kConditionShare = 0.75f;

    /// The marks of the earned stars, in order; mark n is shown when n < stars.
    std::vector<engine::GameObject*> Earned;

    /// Counts the stars of the running mission (timer `TimeCountDown::Time_INS`, damage meter of
    /// `GameObj::G_INS`) and shows their marks.
    void when_shown() override;
    /// The stars counted when the panel was last shown (0 before).
    int stars() const { return stars_; }

    /// The running mission's record: a missing timer gives no limit, a missing meter no damage.
    static WinRecord record_of_running_mission();

  private:
    int stars_ = 0;
};
