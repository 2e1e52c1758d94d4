#pragma once
// Top-down 2-D physics on Box2D behind the engine's fixed step.
//
// What it guarantees:
// - Zero gravity; Box2D's plane is the scene's ground plane (see coords.h for the mapping).
// - One step(dt) runs, in this order: (1) bodies whose objects game code moved since the last
//   write-back are teleported there, colliders are (re)attached to the nearest active RigidBody
//   on their object or a parent (else to a static body of their own), and static colliders follow
//   their objects; (2) the fixed-step listeners run, lowest order first (drive forces go here);
//   (3) Box2D integrates; (4) every awake body's pose is written back to its object; (5) the
//   touching pairs are compared with the previous step's and the resulting events are queued.
// - No Box2D callback is used. The touching pairs are read from Box2D's contact list after the
//   step, so nothing is created or destroyed inside Box2D, and nothing Box2D reports while a
//   fixture is being torn down can turn into an event.
// - A collider that goes away (hidden, disabled, destroyed) drops its pairs without an exit on
//   either side; it gets a fresh identity each time it comes back, so a later overlap is a fresh
//   enter and any event still queued for its old identity is dropped at delivery.
// - Trigger pairs (at least one side is a trigger) get exactly one stay per step while they
//   touch; the first step of an overlap delivers the enter and then the stay of that step.
//   Solid pairs get enter and exit only.
// - Events reach the active, enabled components of the collider's own object and, if it is a
//   different object, of the object whose RigidBody the collider is attached to.
//
// Box2D only reports pairs where at least one body is dynamic: two static colliders, or a
// kinematic body against a static collider, never touch. Box2D also caps a body's travel at 2
// units per step, i.e. 100 units/s at the engine's 0.02 s step.
//
// An exception thrown by a fixed-step listener does not cut the step short: the other listeners,
// Box2D and the write-back still run, and the first exception is rethrown at the end of step()
// for the engine to log.
#include <box2d/box2d.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/physics_world.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace physics {

class Collider;
class RigidBody;

/// Something that runs once in every physics step, before Box2D integrates: the place to apply
/// forces and set velocities. Registered with PhysicsWorld2D::add_listener; must unregister
/// before it is destroyed.
class FixedStepListener {
  public:
    virtual ~FixedStepListener() = default;
    /// `dt`: the step length in seconds of game time (the engine's fixed step).
    virtual void fixed_step(float dt) = 0;
    /// The world is being destroyed; the listener is already unregistered and may register with
    /// the engine's new world, if there is one.
    virtual void world_gone() {}
};

/// Keeps the program's own Box2D step timer (box2d_step_timer.cpp) in every program that
/// steps a world: a static library's object is linked only when something refers to it.
void bind_step_timer();

/// The engine's physics: a Box2D world plus the bookkeeping that turns scene components into
/// bodies and fixtures and Box2D contacts into component events. Owned by the engine
/// (Engine::set_physics); replacing it hands every registered component over to the new one.
class PhysicsWorld2D final : public engine::PhysicsWorld {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    /// The world installed in `engine`, installing a new one when there is none. nullptr when
    /// another kind of PhysicsWorld is installed (physics components then stay inert).
    static PhysicsWorld2D* of(engine::Engine& engine);
    /// The installed world, or nullptr; never installs.
    static PhysicsWorld2D* installed(engine::Engine& engine);

    void step(float dt) override;
    void deliver_contacts() override;

    /// Registers a listener for every later step; lower `order` runs first, ties in registration
    /// order. The listener must stay alive until remove_listener.
    void add_listener(FixedStepListener& listener, int order = 0);
    /// Safe to call from inside a step (the listener is skipped from then on).
    void remove_listener(FixedStepListener& listener);

    /// The Box2D world, for queries. Bodies and fixtures belong to the components: do not
    /// create or destroy them through it.
    b2World& box2d() { return world_; }
    const b2World& box2d() const { return world_; }

    /// Bodies of RigidBody components plus the static bodies of unattached colliders.
    int body_count() const { return world_.GetBodyCount(); }
    /// Pairs touching after the last step.
    size_t touching_pairs() const { return pairs_.size(); }
    /// Steps taken since the world was made.
    long steps() const { return steps_; }

  private:
    friend class RigidBody;
    friend class Collider;

    enum class EventKind : std::uint8_t {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionExit
    };
    struct Pair {
        std::uint64_t a, b;  // collider identities, a < b
        bool trigger;
    };
    struct Event {
        EventKind kind;
        std::uint64_t a, b;
    };
    struct ListenerSlot {
        FixedStepListener* listener;  // nullptr once removed during a step
        int order;
    };

    // Called by the components.
    void add_body(RigidBody& body);
    void remove_body(RigidBody& body);
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    void collider_changed(Collider& collider);

    void sync_before_step();
    void attach(Collider& collider);
    void detach(Collider& collider);
    RigidBody* owner_of(const Collider& collider) const;
    void wake_overlapping(b2Fixture& fixture);
    void run_listeners(float dt);
    void write_back();
    void collect_pairs();
    void drop_pairs_of(std::uint64_t id);
    void deliver(EventKind kind, Collider& self, engine::GameObject& other);
    Collider* live(std::uint64_t id) const;

    b2World world_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    // The colliders on static bodies of their own, in colliders_'s order (the order their moves
    // reach Box2D in, which its tree and so the run depend on): only these are checked each step
    // for their objects having moved, without a walk over the colliders on bodies.
    std::vector<Collider*> statics_;
    bool statics_dirty_ = false;  // a static body came or went: statics_ is made again
    std::unordered_map<std::uint64_t, Collider*> live_;
    std::uint64_t next_id_ = 0;
    bool owners_dirty_ = false;  // a RigidBody came or went: attachments may change
    bool any_dirty_ = false;     // a collider may be marked dirty_: the step looks for it
    std::vector<ListenerSlot> listeners_;
    std::vector<ListenerSlot> joining_listeners_;  // added during a step, merged after it
    bool in_listeners_ = false;
    std::vector<Pair> pairs_;  // sorted by (a, b)
    std::vector<Pair> scratch_;
    std::vector<Event> events_;
    long steps_ = 0;
    std::exception_ptr listener_error_;
};

}  // namespace physics
