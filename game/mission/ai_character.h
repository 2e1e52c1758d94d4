#pragma once
// A walking pedestrian that heads for its waypoints in turn (or at random).
#include <random>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

class Ai_Character : public engine::Component {
  public:
    /// Distance at which a waypoint counts as reached.
    float MinDist = 0;
    /// Walking speed, units per second.
    float Speed_01 = 0;
    /// The walk's waypoints (positions are read).
    std::vector<engine::GameObject*> Waypoints;
    /// Index of the current target waypoint.
    int num = 0;
    /// Choose the next waypoint at random instead of in order.
    bool rand = false;
    /// Walking is enabled.
    bool go = true;

    /// One walker step, so the pedestrian faces its first target from the start.
    void before_first_frame() override;
    /// The walker step again, every frame.
    void every_frame() override;

    /// Turns to `Waypoints[num]` and walks one frame's distance toward it, or, once within
    /// `MinDist`, picks the next target (the next in order with wrap-around, or any at random,
    /// the one just reached included).
    void walk_step();

  private:
    /// Seeded the same way each run, so a headless run replays exactly.
    static inline std::minstd_rand random_{1};
    static inline engine::RunStateReset reset_{[] { random_.seed(1); }};
};
