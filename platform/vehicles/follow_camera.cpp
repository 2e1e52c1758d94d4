/*
 * Moves its object towards a pose behind and above the target in each interface pass. desired_pose
 * works out the goal from the target's position and yaw, ignoring its pitch and roll, and both
 * snap and the gradual motion in on_gui use it.
 */
#include "platform/vehicles/follow_camera.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/physics/coords.h"

namespace vehicles {
namespace {
// Frame-rate independent share of the way to go this frame.
float blend(float rate, float dt) {
    // At rate 6 a frame of 0.1 s covers about 45% of the gap, the same as two frames of 0.05 s.
    return rate <= 0 ? 1.0f : 1.0f - std::exp(-rate * dt);
}
}  // namespace

engine::Pose FollowCamera::desired_pose() const {
    engine::Pose pose{object().position(), object().euler_angles()};
    if (!target) return pose;
    engine::Vec3 at = target->position();
    float yaw = target->euler_angles().y;
    pose.position = at + engine::rotate_yaw({0, height, -distance}, yaw);
    engine::Vec3 look = at + engine::rotate_yaw(look_offset, yaw);
    engine::Vec3 to = look - pose.position;
    float across = std::hypot(to.x, to.z);
    // With the look point straight above or below, the direction has no usable yaw, so the
    // target's own yaw stands in.
    pose.euler.y = across > 1e-4f ? engine::yaw_of(to) : yaw;
    pose.euler.x = engine::to_degrees(std::atan2(-to.y, across));
    return pose;
}

void FollowCamera::snap() {
    object().set_pose(desired_pose());
}

void FollowCamera::when_shown() {
    // The jump waits for the first on_gui that has a target, so a target may be set after showing.
    snap_pending_ = snap_on_show;
}

void FollowCamera::on_gui() {
    if (!target) return;
    if (snap_pending_) {
        snap_pending_ = false;
        snap();
        return;
    }
    float dt = engine::Time::delta_time();
    engine::Pose want = desired_pose();
    engine::Vec3 pos = object().position();
    object().set_position(pos + (want.position - pos) * blend(position_smoothing, dt));
    engine::Vec3 e = object().euler_angles();
    float r = blend(rotation_smoothing, dt);
    e.x += physics::yaw_delta(e.x, want.euler.x) * r;
    e.y += physics::yaw_delta(e.y, want.euler.y) * r;
    object().set_euler_angles(e);
}

}  // namespace vehicles
