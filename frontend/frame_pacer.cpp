/*
 * Times frames from start to start: next_dt() sets the mark that wait() sleeps from, so call it
 * first in each frame.
 */
#include "frontend/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace frontend {

double FramePacer::next_dt() {
    Clock::time_point now = Clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::clamp(dt, 0.0, kMaxFrameSeconds);
}

void FramePacer::wait() {
    auto due =
        last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_));
    std::this_thread::sleep_until(due);
}

}  // namespace frontend
