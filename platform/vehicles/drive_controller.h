#pragma once
// A top-down arcade car on a RigidBody of the same object.
//
// The model runs in every physics step (it is a fixed-step listener of the world, order 10, after
// the AI drivers at order 0) and works on the body's velocity directly, before Box2D integrates,
// so collisions still act on the result:
// - along the facing: throttle accelerates up to max_speed (reverse up to max_reverse_speed),
//   the brake and, with no throttle, rolling resistance slow the car towards 0 without ever
//   turning it round;
// - sideways: lateral_grip of the sideways velocity is removed each step (the tyres' grip);
// - turning: the wheels turn towards steer * the lock at steer_rate (and back towards straight at
//   centre_rate), and the yaw rate is that of a bicycle of the given wheelbase,
//   speed / wheelbase * tan(wheel angle): proportional to speed, so a car at rest does not turn.
//   The lock is max_steer_angle, less at speed when lateral_accel_limit is set: no tighter than
//   the arc that keeps speed^2 / radius within the limit, as a driver gives less lock at speed;
// - off the road (a RoadMap given as `roads`): each wheel off it slows the car by a quarter of
//   off_road_drag times the speed (so grass holds the car to acceleration / off_road_drag), and a
//   wheel crossing the kerb takes kerb_bump of the speed at once.
// A car at rest with nothing to do leaves its body alone, so the body can fall asleep.
#include "platform/engine/component.h"
#include "platform/engine/component_ref.h"
#include "platform/physics/world_2d.h"

namespace physics {
class RigidBody;
}

namespace vehicles {

class RoadMap;

class DriveController : public engine::Component, public physics::FixedStepListener {
  public:
    /// Top speed forward, units/s.
    float max_speed = 12.0f;
    /// Top speed backward, units/s.
    float max_reverse_speed = 4.0f;
    /// Acceleration at full throttle, units/s^2.
    float acceleration = 6.0f;
    /// Acceleration at full reverse throttle, units/s^2.
    float reverse_acceleration = 4.0f;
    /// Deceleration at full brake, units/s^2.
    float brake_deceleration = 14.0f;
    /// Deceleration while rolling without throttle, units/s^2.
    float coast_deceleration = 1.0f;
    /// Share of the sideways velocity removed each physics step, 0 (ice) to 1 (rails).
    float lateral_grip = 0.9f;
    /// Largest wheel angle, degrees.
    float max_steer_angle = 35.0f;
    /// How fast the wheels turn away from straight, degrees/s.
    float steer_rate = 240.0f;
    /// How fast the wheels come back towards straight, degrees/s; 0: at steer_rate.
    float centre_rate = 0.0f;
    /// Largest sideways acceleration full lock may ask for, units/s^2; 0: full lock at any speed.
    float lateral_accel_limit = 0.0f;
    /// Distance between the axles, units: the turning radius is wheelbase / tan(wheel angle).
    float wheelbase = 2.6f;
    /// Player input is accepted. When closed the player's input is ignored and the car brakes
    /// with closed_gate_brake to a stop. AI input does not go through the gate.
    bool input_gate_open = true;
    /// Brake (0..1) applied while the input gate is closed.
    float closed_gate_brake = 1.0f;
    /// When false there is no drive force at all (the brake still works).
    bool engine_running = true;
    /// Driven by set_ai_input instead of the player's keyboard or on-screen controls.
    bool ai_controlled = false;
    /// Below this speed (units/s) moving "down" means reverse rather than brake.
    float reverse_threshold = 0.5f;
    /// Where the road is; nullptr: everywhere. Must outlive the controller or be reset.
    const RoadMap* roads = nullptr;
    /// Deceleration per unit of speed with all four wheels off the road (grass, pavement), 1/s.
    float off_road_drag = 0.6f;
    /// Share of the speed a wheel crossing the kerb takes, either way.
    float kerb_bump = 0.06f;
    /// Distance of the wheels from the centre: half the track (x) and half the wheel base (z).
    float wheel_half_track = 1.0f;
    float wheel_half_base = 1.3f;

    /// The AI's input for every later step: throttle -1..1, steer -1 (left) .. 1 (right),
    /// brake 0..1; values are clamped. Used only while ai_controlled.
    void set_ai_input(float throttle, float steer, float brake);
    float ai_throttle() const { return ai_throttle_; }
    float ai_steer() const { return ai_steer_; }
    float ai_brake() const { return ai_brake_; }

    /// Velocity along the facing, units/s: negative when reversing.
    float speed() const;
    /// The wheel angle now, degrees (positive: to the right).
    float steer_angle() const { return wheel_angle_; }
    /// The throttle, steer and brake the last step used, after the gate and the engine flag.
    float applied_throttle() const { return applied_throttle_; }
    float applied_steer() const { return applied_steer_; }
    float applied_brake() const { return applied_brake_; }
    /// The most wheel angle steering may ask for at `forward_speed`, degrees.
    float lock_at(float forward_speed) const;
    /// Wheels off the road after the last step, 0..4.
    int wheels_off_road() const { return wheels_off_; }
    /// Kerbs crossed so far (one per wheel that went on or off the road).
    long kerb_bumps() const { return kerb_bumps_; }

    void fixed_step(float dt) override;
    void world_gone() override;
    void when_shown() override;
    void when_hidden() override;

    /// The order of drive controllers among the world's fixed-step listeners.
    static constexpr int kStepOrder = 10;

  private:
    void read_player(float forward_speed, float& throttle, float& steer, float& brake) const;
    /// Counts the wheels off the road now and the kerbs crossed since the last step.
    int kerbs_crossed(const b2Body& body);

    physics::PhysicsWorld2D* world_ = nullptr;
    float ai_throttle_ = 0, ai_steer_ = 0, ai_brake_ = 0;
    float wheel_angle_ = 0;
    float tan_of_ = 0, tan_wheel_ = 0;  // the tangent of the wheel angle tan_of_
    float applied_throttle_ = 0, applied_steer_ = 0, applied_brake_ = 0;
    int wheels_off_ = 0;
    unsigned wheel_off_bits_ = 0;
    bool wheels_known_ = false;
    long kerb_bumps_ = 0;
    engine::ComponentRef<physics::RigidBody> body_;
};

}  // namespace vehicles
