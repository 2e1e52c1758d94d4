#pragma once
// The window's clock: measures each frame's real time on the wall clock and
// holds the loop to a steady rate.
#include <chrono>

namespace frontend {

/// Wall-clock frame timing at a fixed target rate.
class FramePacer {
  public:
    /// Longest real time one frame may count: after a stall (a dragged window, a
    /// debugger) the game goes on from where it was instead of leaping ahead.
    static constexpr double kMaxFrameSeconds = 0.1;

    explicit FramePacer(double fps = 60) : period_(1.0 / fps), last_(Clock::now()) {}

    /// Starts a frame: real seconds since the last start (or since the pacer was
    /// made), clamped to 0 .. kMaxFrameSeconds.
    double next_dt();
    /// Sleeps until one period has passed since the last start.
    void wait();

  private:
    using Clock = std::chrono::steady_clock;
    double period_;
    Clock::time_point last_;
};

}  // namespace frontend
