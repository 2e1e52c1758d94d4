#include "platform/physics/rigid_body.h"

#include <bit>
#include <cstdint>

#include "platform/engine/game_object.h"
#include "platform/physics/coords.h"
#include "platform/physics/world_2d.h"

namespace physics {

void RigidBody::when_shown() {
    if (world_) return;
    if (PhysicsWorld2D* world = PhysicsWorld2D::of(engine())) join(*world);
}

void RigidBody::when_hidden() {
    leave();
}

void RigidBody::when_destroyed() {
    leave();
}

void RigidBody::join(PhysicsWorld2D& world) {
    world.add_body(*this);
}

void RigidBody::leave() {
    if (world_) world_->remove_body(*this);
}

void RigidBody::make_body() {
    engine::GameObject& obj = object();
    b2BodyDef def;
    def.type = kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = to_b2(obj.position());
    def.angle = b2_angle_of_yaw(obj.euler_angles().y);
    def.linearVelocity = pending_velocity_;
    def.angularVelocity = pending_angular_;
    def.linearDamping = drag_;
    def.angularDamping = angular_drag_;
    def.allowSleep = sleeping_allowed_;
    def.awake = !pending_sleep_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->box2d().CreateBody(&def);
    pending_velocity_ = {0, 0};
    pending_angular_ = 0;
    pending_sleep_ = false;
    written_.valid = false;
    apply_mass();
    remember_pose();
}

// Must run again after any change of fixtures or body type, because Box2D then recomputes the mass
// from density and overwrites the setting. Kinematic bodies are skipped, as they take no mass.
void RigidBody::apply_mass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from fixture density; here the mass is a setting of its own and the
    // shapes only decide how it is spread (centre and inertia).
    body_->ResetMassData();
    bool dense = false;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (f->GetDensity() > 0) dense = true;
    b2MassData md;
    body_->GetMassData(&md);
    // A zero or negative setting counts as 1.
    float mass = mass_ > 0 ? mass_ : 1.0f;
    if (dense && md.mass > 0 && md.I > 0) {
        // Inertia is proportional to mass, so it scales by the same ratio: shapes giving mass 4
        // and inertia 2 with a set mass of 1 end up with inertia 0.5.
        md.I *= mass / md.mass;
    } else {
        // No solid shape: spin like a unit disc rather than not at all.
        md.center = {0, 0};
        md.I = 0.5f * mass;
    }
    md.mass = mass;
    body_->SetMassData(&md);
}

void RigidBody::set_mass(float mass) {
    mass_ = mass;
    apply_mass();
}

void RigidBody::set_drag(float per_second) {
    drag_ = per_second;
    if (body_) body_->SetLinearDamping(per_second);
}

void RigidBody::set_angular_drag(float per_second) {
    angular_drag_ = per_second;
    if (body_) body_->SetAngularDamping(per_second);
}

void RigidBody::set_kinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (!body_) return;
    body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // Does nothing on a switch to kinematic; on the way back it restores the set mass.
    apply_mass();
}

engine::Vec3 RigidBody::velocity() const {
    return from_b2(body_ ? body_->GetLinearVelocity() : pending_velocity_);
}

void RigidBody::set_velocity(engine::Vec3 v) {
    if (!body_) {
        pending_velocity_ = to_b2(v);
        return;
    }
    body_->SetLinearVelocity(to_b2(v));
    // Box2D wakes a body by itself for a non-zero velocity; this call covers zero as well.
    body_->SetAwake(true);
}

float RigidBody::angular_velocity() const {
    return -engine::to_degrees(body_ ? body_->GetAngularVelocity() : pending_angular_);
}

void RigidBody::set_angular_velocity(float degrees_per_second) {
    // The sign flips because yaw grows clockwise: 90 degrees/s becomes about -1.57 rad/s.
    float w = -engine::to_radians(degrees_per_second);
    if (!body_) {
        pending_angular_ = w;
        return;
    }
    body_->SetAngularVelocity(w);
    if (w != 0) body_->SetAwake(true);
}

void RigidBody::add_force(engine::Vec3 force) {
    // Without a body the force is dropped, not kept for later as a velocity is.
    if (body_) body_->ApplyForceToCenter(to_b2(force), true);
}

void RigidBody::add_impulse(engine::Vec3 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter(to_b2(impulse), true);
}

void RigidBody::sleep() {
    if (body_) {
        // Box2D also zeroes the velocities here; the other branch does the same to the pending
        // ones.
        body_->SetAwake(false);
    } else {
        pending_sleep_ = true;
        pending_velocity_ = {0, 0};
        pending_angular_ = 0;
    }
}

void RigidBody::wake_up() {
    if (body_) {
        body_->SetAwake(true);
    } else {
        pending_sleep_ = false;
    }
}

bool RigidBody::is_sleeping() const {
    return body_ ? !body_->IsAwake() : pending_sleep_;
}

void RigidBody::set_sleeping_allowed(bool allowed) {
    sleeping_allowed_ = allowed;
    // Passing false also wakes a sleeping body.
    if (body_) body_->SetSleepingAllowed(allowed);
}

bool RigidBody::moved_by_game() const {
    engine::GameObject& obj = object();
    engine::Vec3 p = obj.position();
    // Exact float comparison works because remember_pose stored values from these same getters, so
    // an untouched object compares equal.
    return p.x != seen_x_ || p.z != seen_z_ || obj.euler_angles().y != seen_yaw_;
}

void RigidBody::teleport_to_object() {
    engine::GameObject& obj = object();
    body_->SetTransform(to_b2(obj.position()), b2_angle_of_yaw(obj.euler_angles().y));
    // A sleeping body's contacts are not updated: it must notice what is at its new place.
    body_->SetAwake(true);
    written_.valid = false;
    remember_pose();
}

namespace {
bool same_bits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool same_bits(engine::Vec3 a, engine::Vec3 b) {
    return same_bits(a.x, b.x) && same_bits(a.y, b.y) && same_bits(a.z, b.z);
}
}  // namespace

// Compared bit for bit: the object's values come out of the same sums from the same inputs, so
// equal inputs leave equal values, and nothing else could tell the write was made.
bool RigidBody::write_would_change(b2Vec2 p, float angle) const {
    const Written& w = written_;
    if (!w.valid || !same_bits(p.x, w.body_position.x) || !same_bits(p.y, w.body_position.y) ||
        !same_bits(angle, w.body_angle))
        return true;
    const engine::GameObject& obj = object();
    if (obj.parent() != w.parent || !same_bits(obj.local_position(), w.local_position) ||
        !same_bits(obj.local_euler_angles(), w.local_euler))
        return true;
    if (const engine::GameObject* parent = obj.parent();
        parent && (!same_bits(parent->position(), w.parent_position) ||
                   !same_bits(parent->euler_angles(), w.parent_euler) ||
                   !same_bits(parent->lossy_scale(), w.parent_scale)))
        return true;
    // What the write would give: the body's pose with the object's own height and tilt.
    const engine::Vec3 e = obj.euler_angles();
    return !same_bits(obj.position().y, w.position.y) || !same_bits(e.x, w.euler.x) ||
           !same_bits(e.z, w.euler.z);
}

void RigidBody::write_pose() {
    b2Vec2 p = body_->GetPosition();
    const float angle = body_->GetAngle();
    if (!write_would_change(p, angle)) return;
    engine::GameObject& obj = object();
    engine::Vec3 pos = obj.position();
    pos.x = p.x;
    pos.z = p.y;
    obj.set_position(pos);
    engine::Vec3 e = obj.euler_angles();
    e.y = yaw_of_b2_angle(angle);
    obj.set_euler_angles(e);
    remember_pose();

    Written& w = written_;
    w.valid = true;
    w.body_position = p;
    w.body_angle = angle;
    w.position = pos;
    w.euler = e;
    w.local_position = obj.local_position();
    w.local_euler = obj.local_euler_angles();
    w.parent = obj.parent();
    if (w.parent) {
        w.parent_position = w.parent->position();
        w.parent_euler = w.parent->euler_angles();
        w.parent_scale = w.parent->lossy_scale();
    }
}

void RigidBody::remember_pose() {
    // Read back rather than kept from what was written: under a parent the round trip through
    // local coordinates may round, and only a change made after this by game code may count.
    engine::GameObject& obj = object();
    engine::Vec3 p = obj.position();
    seen_x_ = p.x;
    seen_z_ = p.z;
    seen_yaw_ = obj.euler_angles().y;
}

}  // namespace physics
