#pragma once
#include <box2d/box2d.h>

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace physics {

class PhysicsWorld2D;
class RigidBody;

/// A shape in the ground plane. While active and enabled it is a fixture of the nearest active
/// RigidBody on its object or a parent; without one it gets a static body of its own that follows
/// the object when game code moves it. Sizes and the offset are in the object's own frame and
/// scale with its lossy scale (x and z). Changing a setting rebuilds the fixture before the next
/// step; its contacts carry on (no exit and enter) if it still touches. A collider on a child of
/// a body object is placed once when attached: move the body, not the child.
class Collider : public engine::Component {
  public:
    /// A trigger reports overlaps (enter, stay each step, exit) and does not push.
    bool is_trigger() const { return trigger_; }
    void set_trigger(bool trigger);
    /// Centre of the shape in the object's frame (x and z used), units.
    engine::Vec3 offset() const { return offset_; }
    void set_offset(engine::Vec3 offset);
    /// Box2D friction coefficient against other solid colliders.
    float friction() const { return friction_; }
    void set_friction(float friction);
    /// Bounciness, 0 (none) to 1.
    float restitution() const { return restitution_; }
    void set_restitution(float restitution);

    /// The RigidBody this collider moves with, or nullptr (static, or not active).
    RigidBody* attached_body() const { return attached_; }
    /// The fixture while active in a PhysicsWorld2D, else nullptr.
    b2Fixture* fixture() const { return fixture_; }

    void when_shown() override;
    void when_hidden() override;
    void when_destroyed() override;

  protected:
    Collider() = default;
    /// Makes the shape centred at `center` turned by `angle` (Box2D frame of the body) with the
    /// object's lossy scale `scale`, and adds it to `body` with `def`.
    virtual b2Fixture* make_fixture(b2Body& body, b2Vec2 center, float angle, engine::Vec3 scale,
                                    b2FixtureDef& def) const = 0;
    /// Tells the world the shape changed.
    void changed();

  private:
    friend class PhysicsWorld2D;

    void join(PhysicsWorld2D& world);
    void leave();

    PhysicsWorld2D* world_ = nullptr;
    std::uint64_t id_ = 0;  // fresh each time it joins a world
    b2Fixture* fixture_ = nullptr;
    b2Body* static_body_ = nullptr;  // owned when not attached to a RigidBody
    RigidBody* attached_ = nullptr;
    bool dirty_ = false;
    bool trigger_ = false;
    engine::Vec3 offset_;
    float friction_ = 0.3f;
    float restitution_ = 0.0f;
    // The object's pose when the static body was last placed.
    float seen_x_ = 0, seen_z_ = 0, seen_yaw_ = 0;
};

/// A rectangle: `size.x` across and `size.z` along the object's facing, units.
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(engine::Vec3 size) : size_(size) {}
    engine::Vec3 size() const { return size_; }
    void set_size(engine::Vec3 size);

  protected:
    b2Fixture* make_fixture(b2Body& body, b2Vec2 center, float angle, engine::Vec3 scale,
                            b2FixtureDef& def) const override;

  private:
    engine::Vec3 size_{1, 1, 1};
};

/// A circle of `radius` units (scaled by the larger of the object's x and z scale).
class CircleCollider : public Collider {
  public:
    CircleCollider() = default;
    explicit CircleCollider(float radius) : radius_(radius) {}
    float radius() const { return radius_; }
    void set_radius(float radius);

  protected:
    b2Fixture* make_fixture(b2Body& body, b2Vec2 center, float angle, engine::Vec3 scale,
                            b2FixtureDef& def) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace physics
