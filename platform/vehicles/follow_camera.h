#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

namespace vehicles {

/// Keeps its (camera) object at a place fixed in its target's frame: behind and above it, or,
/// with a negative distance, ahead of it, so a top-down view centred there shows the road ahead
/// and keeps the target in the lower part of the screen. It moves in the interface pass
/// (on_gui), which runs after the physics, every_frame, delayed calls and routines of the frame
/// and before render, so it sees where the target ended up this frame.
///
/// The camera turns towards the target's heading at rotation_smoothing, and the place it
/// closes in on is taken along the camera's own heading, so in a turn the view swings round the
/// target instead of trailing the place behind it. When the target carries a DriveController,
/// each kerb its wheels cross gives the view a short jolt. Disabled, it leaves its object where
/// it is (game code may then place the camera itself).
class FollowCamera : public engine::Component {
  public:
    /// What to follow; nullptr: stay put. Must outlive the camera or be reset to nullptr.
    engine::GameObject* target = nullptr;
    /// Camera height above the target, units.
    float height = 6.0f;
    /// Distance behind the target along its facing, units; negative: ahead of it.
    float distance = 12.0f;
    /// Point looked at, in the target's frame (x right, y up, z ahead), units: it sets the pitch.
    engine::Vec3 look_offset{0, 1.5f, 4.0f};
    /// How fast the camera closes in on its place, 1/s (0: snap every frame).
    float position_smoothing = 6.0f;
    /// How fast the camera turns towards the target's heading, 1/s (0: snap every frame).
    float rotation_smoothing = 8.0f;
    /// Jump straight to the place behind the target when shown, instead of gliding there.
    bool snap_on_show = true;
    /// Sideways jolt of a kerb crossed, units, fading over kerb_jolt_seconds.
    float kerb_jolt = 0.35f;
    float kerb_jolt_seconds = 0.3f;

    /// Where the camera wants to be now, with the target's heading (x: pitch down towards the
    /// look point, degrees; y: yaw, the target's).
    engine::Pose desired_pose() const;
    /// Puts the camera at desired_pose() at once.
    void snap();

    void when_shown() override;
    void on_gui() override;

  private:
    engine::Vec3 place_at(float yaw) const;
    float pitch() const;
    long kerbs_seen() const;

    bool snap_pending_ = false;
    engine::Vec3 steady_{};  // the place before the jolt
    long kerbs_ = 0;
    double jolt_at_ = -1e9;
    float jolt_sign_ = 1;
};

}  // namespace vehicles
