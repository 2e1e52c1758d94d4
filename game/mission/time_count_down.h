#pragma once
// The level timer: counts the mission's remaining time down in game time, so a pause or a shown
// result panel (time scale 0) holds it, and ends the mission with the time-out panel at zero.
#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace engine {
class Text;
}

class TimeCountDown : public engine::Component {
  public:
    /// The timer of the running mission scene; set before its first frame, cleared when it goes.
    static inline TimeCountDown* Time_INS = nullptr;

    /// Remaining time in seconds; the mission adds to it when it is won.
    float totalTime = 200;
    /// The on-screen countdown.
    engine::Text* timer = nullptr;
    /// The countdown is running; cleared once, at time-out.
    bool TimeOut = true;

    /// The time the level gave: `totalTime` at the first countdown step (0 before it).
    float given_time() const { return given_time_; }

    /// Becomes `Time_INS`.
    void before_first_frame() override;
    /// One countdown step while running.
    void every_frame() override;
    /// Clears `Time_INS` when it is this timer.
    void when_destroyed() override;

    /// Shows `totalSeconds` as "mm:ss" in `timer` and times the mission out when `totalTime`
    /// has run out.
    void UpdateLevelTimer(float totalSeconds);

    /// "mm:ss" of `totalSeconds`: whole minutes, the remaining seconds rounded half to even
    /// (60 carries into the minutes), "00:00" at or below 0.
    static std::string format_time(float totalSeconds);

  private:
    float given_time_ = 0;
    bool counted_ = false;
    // What the label was last given, so an unchanged second is not formatted again.
    std::pair<double, int> shown_{-1, -1};
    std::string shown_text_;

    static inline engine::RunStateReset reset_{[] { Time_INS = nullptr; }};
};
