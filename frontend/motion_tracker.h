#pragma once
// How the world's movers move, seen from the front end: the game does not say
// when a walker steps or a car slows, so both are read from where the objects
// were in the frames before. Keys are only compared, never followed: an entry
// whose object is gone is dropped at the end of the frame that no longer sees it.
#include <unordered_map>

#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

namespace frontend {

/// One mover as tracked over the frames.
struct Motion {
    engine::Vec3 last;
    float distance = 0;  ///< world units walked or driven since first seen
    float heading = 0;   ///< the yaw of its last real move, degrees
    float speed = 0;     ///< world units per second, smoothed
    float slowing = 0;   ///< how much its speed fell, smoothed (world units per second squared)
    bool seen = false;
};

/// Positions of movers frame by frame.
class MotionTracker {
  public:
    /// The mover's motion after this frame's position `at`, `dt` seconds after the last
    /// frame (0 for a picture: nothing moves then).
    const Motion& observe(const engine::GameObject* object, engine::Vec3 at, float yaw, float dt);
    /// Drops the movers not observed since the last call.
    void end_frame();

  private:
    std::unordered_map<const engine::GameObject*, Motion> movers_;
};

}  // namespace frontend
