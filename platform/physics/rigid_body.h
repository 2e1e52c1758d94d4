#pragma once
#include <box2d/box2d.h>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace physics {

class PhysicsWorld2D;

/// A dynamic (or kinematic) Box2D body moving its object in the ground plane. The body exists
/// while the component is active and enabled; it is made at the object's pose, so showing a
/// hidden object again starts it at rest where the object is. After each step the body's x, z and
/// yaw are written to the object (height, pitch and roll are left alone); when game code moves
/// or turns the object the body is teleported there before the next step, keeping its velocity.
/// Settings may be changed at any time, with or without a body.
class RigidBody : public engine::Component {
  public:
    /// Mass in kg-like units; the rotational inertia follows the solid colliders' shapes.
    float mass() const { return mass_; }
    void set_mass(float mass);
    /// Linear damping, 1/s: velocity falls by about this fraction per second.
    float drag() const { return drag_; }
    void set_drag(float per_second);
    /// Angular damping, 1/s.
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float per_second);
    /// A kinematic body moves only by its velocity (and teleports); forces and hits do not move it.
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic);

    /// World velocity in units/s (y is always 0).
    engine::Vec3 velocity() const;
    /// Wakes the body.
    void set_velocity(engine::Vec3 units_per_second);
    /// Yaw rate in degrees/s, positive turning clockwise seen from above (yaw growing).
    float angular_velocity() const;
    void set_angular_velocity(float degrees_per_second);
    /// Adds a force (mass * units/s^2) at the centre of mass for the next step only; wakes the
    /// body. Inside a fixed-step listener that is the current step.
    void add_force(engine::Vec3 force);
    /// Changes the momentum at once (mass * units/s); wakes the body.
    void add_impulse(engine::Vec3 impulse);

    /// Stops the body and puts it to sleep. It stays still until wake_up(), a velocity, force or
    /// impulse from game code, game code moving its object, or a solid collider touching it (a
    /// hit) wakes it. Triggers do not wake it.
    void sleep();
    void wake_up();
    bool is_sleeping() const;
    /// Box2D puts a body at rest to sleep by itself after half a second unless this is false.
    bool sleeping_allowed() const { return sleeping_allowed_; }
    void set_sleeping_allowed(bool allowed);

    /// The Box2D body while the component is active in a PhysicsWorld2D, else nullptr.
    b2Body* box2d_body() const { return body_; }

    void when_shown() override;
    void when_hidden() override;
    void when_destroyed() override;

  private:
    friend class PhysicsWorld2D;

    void join(PhysicsWorld2D& world);
    void leave();
    void make_body();
    void apply_mass();
    /// Pose as the object reports it, compared with what the last write-back left there.
    bool moved_by_game() const;
    void teleport_to_object();
    void write_pose();
    void remember_pose();

    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool kinematic_ = false;
    bool sleeping_allowed_ = true;
    // Velocity asked for while there was no body, applied when it is made.
    b2Vec2 pending_velocity_{0, 0};
    float pending_angular_ = 0;
    bool pending_sleep_ = false;
    // The object's pose as read back after the last write-back or teleport.
    float seen_x_ = 0, seen_z_ = 0, seen_yaw_ = 0;
    // What the last write-back was given and what it left. A body at rest (a parked or resting
    // car) is written back every step; when the body, the object's own pose, its parent's and
    // what it would be given are all as they were, the write would set the values already
    // there, and is left out.
    struct Written {
        bool valid = false;
        b2Vec2 body_position{0, 0};
        float body_angle = 0;
        engine::Vec3 position, euler;              // given to the object
        engine::Vec3 local_position, local_euler;  // the object's, after
        const engine::GameObject* parent = nullptr;
        engine::Vec3 parent_position, parent_euler, parent_scale;
    };
    bool write_would_change(b2Vec2 p, float angle) const;
    Written written_;
};

}  // namespace physics
