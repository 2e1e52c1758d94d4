#pragma once
#include <cmath>

namespace engine {

/// A point or direction in world units. The world is top-down: x east, z north,
/// y up (used only for heights such as a bobbing marker).
struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

constexpr float kPi = 3.14159265358979323846f;
inline float to_radians(float degrees) {
    return degrees * kPi / 180.0f;
}
inline float to_degrees(float radians) {
    return radians * 180.0f / kPi;
}

/// The cosine and sine of a yaw angle in degrees, worked out once for every vector turned by it.
struct YawTurn {
    float c = 1, s = 0;
};
inline YawTurn yaw_turn(float yaw_degrees) {
    const float r = to_radians(yaw_degrees);
    return {std::cos(r), std::sin(r)};
}

/// Rotates a vector about the vertical axis (clockwise seen from above, so yaw 0 faces +z and
/// yaw 90 faces +x).
inline Vec3 rotate_yaw(Vec3 v, YawTurn t) {
    return {v.x * t.c + v.z * t.s, v.y, -v.x * t.s + v.z * t.c};
}
inline Vec3 rotate_yaw(Vec3 v, float yaw_degrees) {
    return rotate_yaw(v, yaw_turn(yaw_degrees));
}

/// The facing of a yaw angle in the ground plane.
inline Vec3 yaw_forward(YawTurn t) {
    return rotate_yaw({0, 0, 1}, t);
}
inline Vec3 yaw_forward(float yaw_degrees) {
    return yaw_forward(yaw_turn(yaw_degrees));
}

/// The yaw that faces along `dir` in the ground plane. Worked out in double: the C library's
/// single-precision atan2 rounds differently from one processor to the next, where the double
/// one, rounded to float, gives the same angle on each.
inline float yaw_of(Vec3 dir) {
    return to_degrees(static_cast<float>(std::atan2(double{dir.x}, double{dir.z})));
}

/// A position with Euler angles in degrees.
struct Pose {
    Vec3 position;
    Vec3 euler;
};

}  // namespace engine
