#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

namespace vehicles {

/// Keeps its (camera) object behind and above a target. It moves in the interface pass (on_gui),
/// which runs after the physics, every_frame, delayed calls and routines of the frame and before
/// render, so it sees where the target ended up this frame. Disabled, it leaves its object where
/// it is (game code may then place the camera itself).
class FollowCamera : public engine::Component {
  public:
    /// What to follow; nullptr: stay put. Must outlive the camera or be reset to nullptr.
    engine::GameObject* target = nullptr;
    /// Camera height above the target, units.
    float height = 6.0f;
    /// Distance behind the target along its facing, units.
    float distance = 12.0f;
    /// Point looked at, in the target's frame (x right, y up, z ahead), units.
    engine::Vec3 look_offset{0, 1.5f, 4.0f};
    /// How fast the camera closes in on its place, 1/s (0: snap every frame).
    float position_smoothing = 6.0f;
    /// How fast the camera turns towards the look point, 1/s (0: snap every frame).
    float rotation_smoothing = 8.0f;
    /// Jump straight to the place behind the target when shown, instead of gliding there.
    bool snap_on_show = true;

    /// Where the camera wants to be now, and the angles that look at the look point
    /// (x: pitch down, degrees; y: yaw).
    engine::Pose desired_pose() const;
    /// Puts the camera at desired_pose() at once.
    void snap();

    void when_shown() override;
    void on_gui() override;

  private:
    bool snap_pending_ = false;
};

}  // namespace vehicles
