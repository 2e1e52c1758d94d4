/*
 * Links a collider's life cycle and settings to the physics world and builds the Box2D shapes.
 * Showing joins the engine's world, hiding or destroying leaves it. Geometry and trigger changes
 * only ask the world for a rebuild, while friction and restitution are written straight into the
 * existing fixture.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/world_2d.h"

namespace physics {
namespace {
// Box2D rejects degenerate shapes; a zero-sized collider still becomes a tiny one.
constexpr float kMinExtent = 0.01f;
}  // namespace

void Collider::when_shown() {
    if (world_) return;
    if (PhysicsWorld2D* world = PhysicsWorld2D::of(engine())) join(*world);
}

void Collider::when_hidden() {
    leave();
}

void Collider::when_destroyed() {
    leave();
}

void Collider::join(PhysicsWorld2D& world) {
    world.add_collider(*this);
}

void Collider::leave() {
    // remove_collider clears world_, so a destroy that follows a hide does nothing here.
    if (world_) world_->remove_collider(*this);
}

void Collider::changed() {
    if (world_) world_->collider_changed(*this);
}

void Collider::set_trigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    changed();
}

void Collider::set_offset(engine::Vec3 offset) {
    offset_ = offset;
    changed();
}

void Collider::set_friction(float friction) {
    friction_ = friction;
    if (fixture_) fixture_->SetFriction(friction);
}

void Collider::set_restitution(float restitution) {
    restitution_ = restitution;
    if (fixture_) fixture_->SetRestitution(restitution);
}

void BoxCollider::set_size(engine::Vec3 size) {
    size_ = size;
    changed();
}

b2Fixture* BoxCollider::make_fixture(b2Body& body, b2Vec2 center, float angle, engine::Vec3 scale,
                                     b2FixtureDef& def) const {
    b2PolygonShape shape;
    // SetAsBox takes half extents. Size 3 at scale -2 gives 3, since a mirrored scale must not
    // produce a negative extent; size 0 gives 0.01.
    float hx = std::max(kMinExtent, 0.5f * std::abs(size_.x * scale.x));
    float hz = std::max(kMinExtent, 0.5f * std::abs(size_.z * scale.z));
    shape.SetAsBox(hx, hz, center, angle);
    // CreateFixture clones the shape, so a pointer to this local is enough.
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void CircleCollider::set_radius(float radius) {
    radius_ = radius;
    changed();
}

b2Fixture* CircleCollider::make_fixture(b2Body& body, b2Vec2 center, float /*angle*/,
                                        engine::Vec3 scale, b2FixtureDef& def) const {
    b2CircleShape shape;
    shape.m_p = center;
    // Radius 0.5 at scale x 2, z -3 gives 1.5.
    shape.m_radius =
        std::max(kMinExtent, std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.z)));
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace physics
