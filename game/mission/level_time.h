#pragma once
// Gives the level timer the start value of the level being played: each level is timed for its
// own route instead of all of them sharing the scene's one start value. It sits on the mission
// controller's object after the controller, so the level is already chosen (and kept inside the
// scene's levels) when it reads it, and it runs before the timer's first countdown step.
#include <vector>

#include "platform/engine/component.h"

class Gameplay;
class TimeCountDown;

class LevelTime : public engine::Component {
  public:
    /// Start value of the timer per level, seconds; a level past the end keeps the timer's own.
    std::vector<float> seconds;
    Gameplay* gameplay = nullptr;
    TimeCountDown* timer = nullptr;

    void before_first_frame() override;
};
