#pragma once
// The one place where the scene's ground plane meets Box2D's plane. Box2D's (x, y) is our (x, z);
// Box2D turns counter-clockwise in radians while our yaw turns clockwise seen from above in
// degrees, so a Box2D angle is the negated yaw in radians. With this mapping a body's Box2D
// "up" axis (0, 1) rotated by its angle is exactly engine::yaw_forward(yaw).
#include <box2d/box2d.h>

#include <cmath>

#include "platform/engine/math.h"

namespace physics {

/// The ground-plane part of a scene position or direction (y is dropped).
inline b2Vec2 to_b2(engine::Vec3 v) {
    return {v.x, v.z};
}

/// A Box2D point or vector in the ground plane at height `y`.
inline engine::Vec3 from_b2(b2Vec2 v, float y = 0.0f) {
    return {v.x, y, v.y};
}

/// The Box2D angle (radians, counter-clockwise) of a yaw in degrees (clockwise).
inline float b2_angle_of_yaw(float yaw_degrees) {
    return -engine::to_radians(yaw_degrees);
}

/// std::fmod(degrees, 360) with the call saved in the common case: every body's yaw is written
/// back each step, and an angle within a turn either way is its own remainder, exactly.
inline float turn_remainder(float degrees) {
    return std::abs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f);
}

/// The yaw in degrees of a Box2D angle, in [0, 360) so write-backs never wind up.
inline float yaw_of_b2_angle(float radians) {
    float yaw = turn_remainder(-engine::to_degrees(radians));
    if (yaw < 0) yaw += 360.0f;
    // fmod can hand back exactly 360 after the addition for tiny negative inputs.
    return yaw >= 360.0f ? 0.0f : yaw;
}

/// The signed difference `to - from` of two yaws, in (-180, 180] degrees.
inline float yaw_delta(float from_degrees, float to_degrees) {
    float d = turn_remainder(to_degrees - from_degrees);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace physics
