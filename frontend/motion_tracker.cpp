/*
 * Derives distance, heading, speed and slowing from how far a mover's position shifts between
 * calls. A first sighting only stores position and yaw. Observe a frame's movers first, then call
 * end_frame, which drops the unseen and clears the marks of the rest.
 */
#include "frontend/motion_tracker.h"

#include <algorithm>
#include <cmath>

namespace frontend {

const Motion& MotionTracker::observe(const engine::GameObject* object, engine::Vec3 at, float yaw,
                                     float dt) {
    auto [it, fresh] = movers_.try_emplace(object);
    Motion& m = it->second;
    m.seen = true;
    if (fresh) {
        m.last = at;
        m.heading = yaw;
        return m;
    }
    const float dx = at.x - m.last.x, dz = at.z - m.last.z;
    const float step = std::hypot(dx, dz);
    if (dt > 0) {
        // A jump (the mission placing the bus at a stop) is no move.
        if (step < 5) {
            m.distance += step;
            if (step > 1e-3f) m.heading = engine::yaw_of({dx, 0, dz});
            const float speed = step / dt;
            const float k = std::min(1.0f, dt * 8);
            // Must run before speed is updated, as it compares against the old smoothed speed.
            m.slowing += ((m.speed - speed) / dt - m.slowing) * k;
            m.speed += (speed - m.speed) * k;
        }
        // Also updated after a jump, so the next step starts from the new place.
        m.last = at;
    }
    return m;
}

void MotionTracker::end_frame() {
    for (auto it = movers_.begin(); it != movers_.end();) {
        if (!it->second.seen) {
            it = movers_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

}  // namespace frontend
