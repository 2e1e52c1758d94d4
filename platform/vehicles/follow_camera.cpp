/*
 * Glides the camera after its target in the interface pass, turning first and then closing in on a
 * place worked out from the new heading. steady_ holds the smoothed place without the jolt, which
 * is added only when the position is written, so the shake never feeds back into the smoothing. A
 * kerb hit shows as a change in the target's running count.
 */
#include "platform/vehicles/follow_camera.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/physics/coords.h"
#include "platform/vehicles/drive_controller.h"

namespace vehicles {
namespace {
// Frame-rate independent share of the way to go this frame.
float blend(float rate, float dt) {
    // Split frames cover the same ground: at rate 6, one step of 0.1 s leaves e^-0.6 = 0.55 of the
    // way, and two of 0.05 s leave 0.74 * 0.74 = 0.55.
    return rate <= 0 ? 1.0f : 1.0f - std::exp(-rate * dt);
}
}  // namespace

engine::Vec3 FollowCamera::place_at(float yaw) const {
    return target->position() + engine::rotate_yaw({0, height, -distance}, yaw);
}

float FollowCamera::pitch() const {
    // In the target's frame: from the camera's place to the look point.
    engine::Vec3 to = look_offset - engine::Vec3{0, height, -distance};
    // With the default settings `to` is (0, -4.5, 16), a pitch of about 15.7 degrees down.
    return engine::to_degrees(std::atan2(-to.y, std::hypot(to.x, to.z)));
}

long FollowCamera::kerbs_seen() const {
    const auto* drive = target ? target->get_component<DriveController>() : nullptr;
    return drive ? drive->kerb_bumps() : 0;
}

engine::Pose FollowCamera::desired_pose() const {
    engine::Pose pose{object().position(), object().euler_angles()};
    if (!target) return pose;
    float yaw = target->euler_angles().y;
    pose.position = place_at(yaw);
    pose.euler.y = yaw;
    pose.euler.x = pitch();
    return pose;
}

void FollowCamera::snap() {
    object().set_pose(desired_pose());
    // Without this the next frame would glide on from the place before the snap.
    steady_ = object().position();
}

void FollowCamera::when_shown() {
    snap_pending_ = snap_on_show;
    steady_ = object().position();
    kerbs_ = kerbs_seen();
}

void FollowCamera::on_gui() {
    if (!target) return;
    // The snap waits here until there is a target; reading the count again drops kerbs crossed
    // before it.
    if (snap_pending_) {
        snap_pending_ = false;
        snap();
        kerbs_ = kerbs_seen();
        return;
    }
    float dt = engine::Time::delta_time();
    engine::Vec3 e = object().euler_angles();
    e.x += physics::yaw_delta(e.x, pitch()) * blend(rotation_smoothing, dt);
    e.y += physics::yaw_delta(e.y, target->euler_angles().y) * blend(rotation_smoothing, dt);
    object().set_euler_angles(e);
    // The place along the camera's heading, not the target's: the view turns round the target.
    engine::Vec3 want = place_at(e.y);
    steady_ = steady_ + (want - steady_) * blend(position_smoothing, dt);

    // Several kerbs within one frame give one jolt, a new one restarts the fade, and the side
    // alternates.
    if (long k = kerbs_seen(); k != kerbs_) {
        kerbs_ = k;
        jolt_at_ = engine::Time::time();
        jolt_sign_ = -jolt_sign_;
    }
    engine::Vec3 jolt{};
    const double since = engine::Time::time() - jolt_at_;
    if (kerb_jolt_seconds > 0 && since >= 0 && since < kerb_jolt_seconds) {
        // With the defaults, 0.1 s after the kerb the fade is 0.67 and the offset about 0.23
        // units.
        const float fade = 1.0f - static_cast<float>(since) / kerb_jolt_seconds;
        jolt = engine::rotate_yaw({jolt_sign_ * kerb_jolt * fade, 0, 0}, e.y);
    }
    object().set_position(steady_ + jolt);
}

}  // namespace vehicles
