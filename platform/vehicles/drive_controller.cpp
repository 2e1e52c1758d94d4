/*
 * Turns player or AI input into a new velocity and yaw rate for the car's Box2D body. Being shown
 * registers the controller with the physics world, whose steps then run fixed_step; being hidden
 * takes it off again. A step splits the body's velocity into forward and sideways parts, picks one
 * input source, turns the wheels, changes both parts and writes the sum back. Wheel angle and the
 * on-road state of the wheels carry over from step to step, and AI input holds until it is set
 * again.
 */
#include "platform/vehicles/drive_controller.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/physics/coords.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicles/road_map.h"

namespace vehicles {
namespace {

// Stops at 0 instead of passing it: v = 0.05 with amount 0.2 gives 0, not -0.15. This is what
// keeps braking from turning into reversing. The amount must not be negative.
float toward_zero(float v, float amount) {
    if (v > 0) return std::max(0.0f, v - amount);
    return std::min(0.0f, v + amount);
}

float held(const engine::Input& in, engine::Key a, engine::Key b) {
    return in.get_key(a) || in.get_key(b) ? 1.0f : 0.0f;
}

}  // namespace

void DriveController::set_ai_input(float throttle, float steer, float brake) {
    ai_throttle_ = std::clamp(throttle, -1.0f, 1.0f);
    ai_steer_ = std::clamp(steer, -1.0f, 1.0f);
    ai_brake_ = std::clamp(brake, 0.0f, 1.0f);
}

float DriveController::speed() const {
    auto* rb = body_.get(object());
    if (!rb) return 0;
    engine::Vec3 v = rb->velocity();
    engine::Vec3 f = object().forward();
    return v.x * f.x + v.z * f.z;
}

void DriveController::when_shown() {
    // A world already held means the listener is registered, so a second call does not add it
    // twice.
    if (world_) return;
    world_ = physics::PhysicsWorld2D::of(engine());
    if (world_) world_->add_listener(*this, kStepOrder);
}

void DriveController::when_hidden() {
    if (world_) world_->remove_listener(*this);
    world_ = nullptr;
    applied_throttle_ = applied_steer_ = applied_brake_ = 0;
}

void DriveController::world_gone() {
    // The pointer is dropped without remove_listener, as the world it named is going away. A
    // controller still active moves to the installed world, if there is one.
    world_ = nullptr;
    if (!is_active_and_enabled()) return;
    world_ = physics::PhysicsWorld2D::installed(engine());
    if (world_) world_->add_listener(*this, kStepOrder);
}

void DriveController::read_player(float forward_speed, float& throttle, float& steer,
                                  float& brake) const {
    const engine::Input& in = input();
    using engine::Key;
    // Opposite keys held together cancel to 0, which counts as the keyboard saying nothing, so the
    // on-screen axis is used.
    float kb_vertical = held(in, Key::Up, Key::W) - held(in, Key::Down, Key::S);
    float kb_horizontal = held(in, Key::Right, Key::D) - held(in, Key::Left, Key::A);
    // The keyboard wins when it says anything; otherwise the on-screen controls.
    float vertical = kb_vertical != 0 ? kb_vertical : std::clamp(in.axis("Vertical"), -1.0f, 1.0f);
    steer = kb_horizontal != 0 ? kb_horizontal : std::clamp(in.axis("Horizontal"), -1.0f, 1.0f);
    brake = std::clamp(in.axis("Brake"), 0.0f, 1.0f);
    throttle = vertical;
    // With the threshold at 0.5, vertical = -0.6 at 5 units/s gives throttle 0 and brake 0.6; at
    // 0.3 units/s it stays throttle -0.6 and the car reverses.
    if (vertical < 0 && forward_speed > reverse_threshold) {
        // "Down" while rolling forward brakes; only a (nearly) stopped car reverses.
        throttle = 0;
        brake = std::max(brake, -vertical);
    }
}

float DriveController::lock_at(float forward_speed) const {
    float lock = max_steer_angle;
    float v2 = forward_speed * forward_speed;
    // The speed test also keeps the division below away from zero. With a limit of 6 and a
    // wheelbase of 2.6, 12 units/s gives atan(15.6 / 144), about 6.2 degrees; at 4 units/s the arc
    // would allow 44, so max_steer_angle rules.
    if (lateral_accel_limit > 0 && wheelbase > 0 && v2 > 1e-6f) {
        // speed^2 / radius = the limit, with radius = wheelbase / tan(angle).
        float at_limit = engine::to_degrees(std::atan(lateral_accel_limit * wheelbase / v2));
        lock = std::min(lock, at_limit);
    }
    return lock;
}

int DriveController::kerbs_crossed(const b2Body& body) {
    if (!roads) {
        wheels_off_ = 0;
        // Forgetting the old state means that a map set later starts with a fresh record rather
        // than a burst of bumps.
        wheels_known_ = false;
        return 0;
    }
    unsigned bits = 0;
    int off = 0;
    const float xs[] = {-wheel_half_track, wheel_half_track};
    const float zs[] = {-wheel_half_base, wheel_half_base};
    for (int i = 0; i < 4; ++i) {
        // Bit i stands for one wheel: 0 rear left, 1 rear right, 2 front left, 3 front right.
        b2Vec2 at = body.GetWorldPoint({xs[i % 2], zs[i / 2]});
        if (!roads->on_road(physics::from_b2(at))) {
            bits |= 1u << i;
            ++off;
        }
    }
    int crossed = 0;
    // A set bit in the XOR is a wheel that changed sides, and each pass clears the lowest one:
    // 0011 to 0110 differs in 0101, so 2 crossings. The first look only records.
    if (wheels_known_)
        for (unsigned changed = bits ^ wheel_off_bits_; changed; changed &= changed - 1) ++crossed;
    wheel_off_bits_ = bits;
    wheels_known_ = true;
    wheels_off_ = off;
    kerb_bumps_ += crossed;
    return crossed;
}

void DriveController::fixed_step(float dt) {
    auto* rb = body_.get(object());
    b2Body* body = rb ? rb->box2d_body() : nullptr;
    if (!body || body->GetType() != b2_dynamicBody) return;

    const b2Vec2 forward = body->GetWorldVector({0, 1});
    const b2Vec2 right = body->GetWorldVector({1, 0});
    const b2Vec2 v = body->GetLinearVelocity();
    const float vf = b2Dot(v, forward);
    const float vl = b2Dot(v, right);

    float throttle = 0, steer = 0, brake = 0;
    if (ai_controlled) {
        throttle = ai_throttle_;
        steer = ai_steer_;
        brake = ai_brake_;
    } else if (input_gate_open) {
        read_player(vf, throttle, steer, brake);
    } else {
        brake = std::clamp(closed_gate_brake, 0.0f, 1.0f);
    }
    // Done after the input is read, so a "down" already turned into braking still brakes, and zero
    // throttle brings in the coasting deceleration.
    if (!engine_running) throttle = 0;
    applied_throttle_ = throttle;
    applied_steer_ = steer;
    applied_brake_ = brake;

    const float lock = lock_at(vf);
    float target_wheel = steer * lock;
    // Back towards straight (or across it) the wheels move at the centring rate.
    const bool centring = std::fabs(target_wheel) < std::fabs(wheel_angle_) ||
                          target_wheel * wheel_angle_ < 0;
    // This is the largest change in one step: 240 degrees/s at dt = 0.02 allows 4.8 degrees.
    float turn = (centring && centre_rate > 0 ? centre_rate : steer_rate) * dt;
    wheel_angle_ += std::clamp(target_wheel - wheel_angle_, -turn, turn);
    // Speeding up under lock opens the turn with the speed, as the driver's hands would.
    wheel_angle_ = std::clamp(wheel_angle_, -lock, lock);

    float nvf = vf;
    // The speed test keeps min from cutting a car already above max_speed, say after a collision,
    // down to it at once.
    if (throttle > 0 && nvf < max_speed) {
        nvf = std::min(max_speed, nvf + throttle * acceleration * dt);
    } else if (throttle < 0 && nvf > -max_reverse_speed) {
        nvf = std::max(-max_reverse_speed, nvf + throttle * reverse_acceleration * dt);
    }
    // Must come before the deceleration, which reads the wheels_off_ this call updates.
    const int kerbs = kerbs_crossed(*body);
    // Half brake, no throttle and two wheels off at 10 units/s give 7 + 1 + 3 = 11 units/s^2 with
    // the default settings.
    float decel = brake * brake_deceleration + (throttle == 0 ? coast_deceleration : 0.0f) +
                  off_road_drag * std::fabs(vf) * static_cast<float>(wheels_off_) / 4.0f;
    nvf = toward_zero(nvf, decel * dt);
    if (kerbs > 0) nvf *= std::max(0.0f, 1.0f - kerb_bump * static_cast<float>(kerbs));
    float nvl = vl * (1.0f - std::clamp(lateral_grip, 0.0f, 1.0f));

    // Clockwise yaw rate (rad/s) of the bicycle; Box2D counts counter-clockwise.
    // The wheels hold their angle through most steps (straight on, at full lock): the tangent
    // is worked out again only when it moves.
    if (std::bit_cast<std::uint32_t>(wheel_angle_) != std::bit_cast<std::uint32_t>(tan_of_)) {
        tan_of_ = wheel_angle_;
        tan_wheel_ = std::tan(engine::to_radians(wheel_angle_));
    }
    float yaw_rate = wheelbase > 0 ? nvf / wheelbase * tan_wheel_ : 0.0f;
    float omega = -yaw_rate;

    b2Vec2 nv = nvf * forward + nvl * right;
    // Grip only shrinks the sideways part by a share, so speeds under 0.001 units/s are cut to
    // exactly zero here; the comparison below can then match.
    if (throttle == 0 && nv.LengthSquared() < 1e-6f) nv.SetZero();
    if (nv == v && omega == body->GetAngularVelocity()) return;  // at rest: let it sleep
    body->SetLinearVelocity(nv);
    body->SetAngularVelocity(omega);
    // Waking restarts Box2D's sleep timer, so an unchanged body has to return before this.
    body->SetAwake(true);
}

}  // namespace vehicles
