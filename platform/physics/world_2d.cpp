/*
 * Ties scene bodies and colliders to a zero-gravity Box2D world and turns touching pairs into
 * component callbacks. Registration makes a body at once but only marks a collider dirty; step()
 * then updates attachments and poses, runs the listeners, integrates, writes poses back and queues
 * events by comparing this step's sorted pairs with the last step's. deliver_contacts() empties
 * that queue, finding colliders by identity rather than by pointer, so callbacks may remove them.
 * The dirty flags spare a step walks it does not need; sync_before_step() tests them in a fixed
 * order because each stage can set the next one's flag.
 */
#include "platform/physics/world_2d.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/coords.h"
#include "platform/physics/rigid_body.h"

namespace physics {
namespace {

// Reads back the pointer attach() stored. remove_collider() destroys the fixture, through
// detach(), before it forgets the collider, so a fixture in the contact list does not outlast its
// registration. User data left at zero gives nullptr, which collect_pairs() skips.
Collider* collider_of(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

// Orders pairs by first identity, then by second: (1,9) comes before (2,3), which comes before
// (2,5). The sort and the merge in collect_pairs() must share this order.
bool pair_less(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

// Wakes every movable body whose fixtures overlap the query box.
class WakeQuery : public b2QueryCallback {
  public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() != b2_staticBody && !body->IsAwake()) body->SetAwake(true);
        // True keeps the query going; false would stop it at the first fixture. The query compares
        // bounding boxes only, so a body that is merely near may be woken too.
        return true;
    }
};

}  // namespace

PhysicsWorld2D::PhysicsWorld2D() : world_(b2Vec2(0.0f, 0.0f)) {
    bind_step_timer();
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Box2D frees every body with world_; the components must forget theirs first. Anything still
    // registered here moves to the engine's new world when this one is being replaced.
    std::vector<RigidBody*> bodies = std::move(bodies_);
    std::vector<Collider*> colliders = std::move(colliders_);
    std::vector<FixedStepListener*> listeners;
    // A slot emptied by remove_listener() during a step holds nullptr and is left out.
    for (auto* list : {&listeners_, &joining_listeners_})
        for (auto& slot : *list)
            if (slot.listener) listeners.push_back(slot.listener);
    bodies_.clear();
    colliders_.clear();
    statics_.clear();
    listeners_.clear();
    joining_listeners_.clear();
    live_.clear();
    // All components are cut loose before the first one joins another world, so no join meets a
    // pointer into this one. The fixtures need no separate destruction, since they go with world_.
    for (Collider* c : colliders) {
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->static_body_ = nullptr;
        c->attached_ = nullptr;
        c->id_ = 0;
    }
    for (RigidBody* b : bodies) {
        b->world_ = nullptr;
        b->body_ = nullptr;
    }
    // With no other 2-D world installed, the components simply stay unregistered.
    for (RigidBody* b : bodies) {
        PhysicsWorld2D* next = installed(b->engine());
        if (next && next != this && b->is_active_and_enabled()) b->join(*next);
    }
    for (Collider* c : colliders) {
        PhysicsWorld2D* next = installed(c->engine());
        if (next && next != this && c->is_active_and_enabled()) c->join(*next);
    }
    // Told last, when the bodies and colliders have already moved over, so a listener that
    // registers with the new world joins one that holds them.
    for (FixedStepListener* l : listeners) l->world_gone();
}

// The cast gives nullptr both when nothing is installed and when another kind of world is; of()
// has to tell the two apart itself.
PhysicsWorld2D* PhysicsWorld2D::installed(engine::Engine& engine) {
    return dynamic_cast<PhysicsWorld2D*>(engine.physics());
}

PhysicsWorld2D* PhysicsWorld2D::of(engine::Engine& engine) {
    if (engine.physics()) return installed(engine);
    auto world = std::make_unique<PhysicsWorld2D>();
    // Taken before the move, which leaves the unique_ptr empty.
    PhysicsWorld2D* raw = world.get();
    engine.set_physics(std::move(world));
    return raw;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld2D::add_body(RigidBody& body) {
    bodies_.push_back(&body);
    body.world_ = this;
    body.make_body();
    owners_dirty_ = true;
}

void PhysicsWorld2D::remove_body(RigidBody& body) {
    // Detaching comes before DestroyBody, which frees the body's fixtures and would leave each
    // collider's fixture_ dangling.
    for (Collider* c : colliders_)
        if (c->attached_ == &body) {
            detach(*c);
            c->dirty_ = true;  // re-attached (elsewhere) before the next step
            any_dirty_ = true;
        }
    if (body.body_) world_.DestroyBody(body.body_);
    body.body_ = nullptr;
    body.world_ = nullptr;
    std::erase(bodies_, &body);
    owners_dirty_ = true;
}

// No fixture is made here. The next sync_before_step() attaches the collider, using the pose and
// settings it has by then.
void PhysicsWorld2D::add_collider(Collider& collider) {
    collider.world_ = this;
    // Identities start at 1 and are not reused within a world, so 0 can mean unregistered and an
    // old event cannot match a collider that came back.
    collider.id_ = ++next_id_;
    collider.dirty_ = true;
    any_dirty_ = true;
    live_[collider.id_] = &collider;
    colliders_.push_back(&collider);
}

void PhysicsWorld2D::remove_collider(Collider& collider) {
    detach(collider);
    drop_pairs_of(collider.id_);
    live_.erase(collider.id_);
    std::erase(colliders_, &collider);
    collider.id_ = 0;
    collider.world_ = nullptr;
    collider.dirty_ = false;
}

void PhysicsWorld2D::collider_changed(Collider& collider) {
    collider.dirty_ = true;
    any_dirty_ = true;
}

void PhysicsWorld2D::add_listener(FixedStepListener& listener, int order) {
    // Inserting now could reallocate or shift listeners_ under the loop in run_listeners(), so the
    // newcomer waits and first runs in the next step.
    if (in_listeners_) {
        joining_listeners_.push_back({&listener, order});
        return;
    }
    // upper_bound lands after equal orders, which keeps ties in registration order: adding order 0
    // to 0, 0, 5 inserts at index 2.
    auto at = std::upper_bound(listeners_.begin(), listeners_.end(), order,
                               [](int o, const ListenerSlot& s) { return o < s.order; });
    listeners_.insert(at, {&listener, order});
}

void PhysicsWorld2D::remove_listener(FixedStepListener& listener) {
    std::erase_if(joining_listeners_, [&](auto& s) { return s.listener == &listener; });
    // During the loop the slot is only emptied, so indexes stay valid; run_listeners() erases it
    // afterwards.
    if (in_listeners_) {
        for (auto& s : listeners_)
            if (s.listener == &listener) s.listener = nullptr;
    } else {
        std::erase_if(listeners_, [&](auto& s) { return s.listener == &listener; });
    }
}

// ---------------------------------------------------------------- fixtures

RigidBody* PhysicsWorld2D::owner_of(const Collider& collider) const {
    // The search starts at the collider's own object and the nearest match wins. A RigidBody
    // without a body in this world is passed over, so a collider under a hidden inner body goes to
    // an active outer one.
    for (engine::GameObject* o = &collider.object(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<RigidBody*>(comp.get());
                rb && rb->world_ == this && rb->body_)
                return rb;
    return nullptr;
}

// Does nothing harmful to a collider that has no fixture yet, which attach() relies on when it
// calls this first.
void PhysicsWorld2D::detach(Collider& c) {
    if (c.static_body_) {
        world_.DestroyBody(c.static_body_);  // takes its fixture along
        // statics_ may still hold this collider, even one about to be destroyed. The flag makes
        // sync_before_step() rebuild the list before walking it.
        statics_dirty_ = true;
    } else if (c.fixture_ && c.attached_ && c.attached_->body_) {
        c.attached_->body_->DestroyFixture(c.fixture_);
        // The shapes that make up the body have changed, so its mass data is set again.
        c.attached_->apply_mass();
    }
    c.fixture_ = nullptr;
    c.static_body_ = nullptr;
    c.attached_ = nullptr;
}

void PhysicsWorld2D::attach(Collider& c) {
    detach(c);
    c.dirty_ = false;
    engine::GameObject& obj = c.object();
    engine::Vec3 scale = obj.lossy_scale();
    engine::Vec3 offset{c.offset_.x * scale.x, 0, c.offset_.z * scale.z};
    float yaw = obj.euler_angles().y;

    b2FixtureDef def;
    def.isSensor = c.trigger_;
    // Triggers weigh nothing: a sensor on a car must not move its centre of mass.
    def.density = c.trigger_ ? 0.0f : 1.0f;
    def.friction = c.friction_;
    def.restitution = c.restitution_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);

    if (RigidBody* owner = owner_of(c)) {
        engine::GameObject& body_obj = owner->object();
        float body_yaw = body_obj.euler_angles().y;
        // The shape is placed in the body's frame: out to the world by the collider's yaw, then
        // back by the body's. With all yaws 0, offset x 0.5, scale 2, object at x 12 and body at x
        // 10, the scaled offset is 1, the world centre 13 and the local x 3.
        engine::Vec3 world_center = obj.position() + engine::rotate_yaw(offset, yaw);
        engine::Vec3 local = engine::rotate_yaw(world_center - body_obj.position(), -body_yaw);
        c.fixture_ = c.make_fixture(*owner->body_, to_b2(local), b2_angle_of_yaw(yaw - body_yaw),
                                    scale, def);
        c.attached_ = owner;
        owner->apply_mass();
    } else {
        // The static body sits at the object's own position and yaw, with the offset inside the
        // shape at angle 0. When the object moves, setting the body's transform is then enough and
        // the fixture can stay.
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = to_b2(obj.position());
        bd.angle = b2_angle_of_yaw(yaw);
        c.static_body_ = world_.CreateBody(&bd);
        statics_dirty_ = true;
        c.fixture_ = c.make_fixture(*c.static_body_, to_b2(offset), 0.0f, scale, def);
        // Recording the pose keeps the walk over statics_ later in the same sync from treating the
        // new body as moved.
        engine::Vec3 p = obj.position();
        c.seen_x_ = p.x;
        c.seen_z_ = p.z;
        c.seen_yaw_ = yaw;
    }
    if (c.fixture_) wake_overlapping(*c.fixture_);
}

void PhysicsWorld2D::wake_overlapping(b2Fixture& fixture) {
    // Box2D leaves contacts between a static and a sleeping body alone, so a fixture appearing
    // (or a static one moving) over a sleeping body would never be seen to touch it.
    b2Body* own = fixture.GetBody();
    // The fixture's own body may be the sleeping one, for instance when a collider is added to a
    // car at rest.
    if (own->GetType() != b2_staticBody) own->SetAwake(true);
    WakeQuery query;
    // A shape with several children, such as a chain, has one bounding box for each. The boxes
    // follow the body's transform, so a moved body must get its new transform before this call.
    for (int i = 0; i < fixture.GetShape()->GetChildCount(); ++i)
        world_.QueryAABB(&query, fixture.GetAABB(i));
}

// ---------------------------------------------------------------- the step

void PhysicsWorld2D::sync_before_step() {
    // owner_of() climbs the parents and casts every component, so it runs only after a RigidBody
    // came or went. Colliders already dirty are skipped because attach() looks up their owner
    // anyway.
    if (owners_dirty_) {
        owners_dirty_ = false;
        for (Collider* c : colliders_)
            if (!c->dirty_ && owner_of(*c) != c->attached_) c->dirty_ = any_dirty_ = true;
    }
    // Teleports come before attaching, so that new fixtures are made, and sleeping neighbours
    // looked for, where the body now is.
    for (RigidBody* b : bodies_)
        if (b->moved_by_game()) b->teleport_to_object();
    // Most steps have none to attach: the walk over every collider is left out then.
    if (any_dirty_) {
        any_dirty_ = false;
        for (Collider* c : colliders_)
            if (c->dirty_) attach(*c);
    }
    // Tested after the attach loop, which can itself make or destroy static bodies.
    if (statics_dirty_) {
        statics_dirty_ = false;
        statics_.clear();
        for (Collider* c : colliders_)
            if (c->static_body_) statics_.push_back(c);
    }
    for (Collider* c : statics_) {
        engine::GameObject& obj = c->object();
        engine::Vec3 p = obj.position();
        float yaw = obj.euler_angles().y;
        if (p.x == c->seen_x_ && p.z == c->seen_z_ && yaw == c->seen_yaw_) continue;
        // Contacts are read before the transform changes, while they still describe the old place.
        // A sleeping body resting against a wall that moves away would otherwise not take part in
        // the step.
        for (b2ContactEdge* e = c->static_body_->GetContactList(); e; e = e->next)
            e->other->SetAwake(true);  // what it leaves behind must notice
        c->static_body_->SetTransform(to_b2(p), b2_angle_of_yaw(yaw));
        c->seen_x_ = p.x;
        c->seen_z_ = p.z;
        c->seen_yaw_ = yaw;
        wake_overlapping(*c->fixture_);
    }
}

void PhysicsWorld2D::run_listeners(float dt) {
    in_listeners_ = true;
    // The size cannot change during the loop: additions go to joining_listeners_ and removals only
    // empty slots.
    size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        FixedStepListener* l = listeners_[i].listener;
        if (!l) continue;
        // One failing listener must not leave the step half done; the first error is rethrown
        // once the step is complete so the engine still logs it.
        try {
            l->fixed_step(dt);
        } catch (...) {
            if (!listener_error_) listener_error_ = std::current_exception();
        }
    }
    // Must be cleared before the add_listener() calls below, or they would put the newcomers back
    // in the waiting list.
    in_listeners_ = false;
    std::erase_if(listeners_, [](auto& s) { return s.listener == nullptr; });
    auto joining = std::move(joining_listeners_);
    joining_listeners_.clear();
    for (auto& s : joining) add_listener(*s.listener, s.order);
}

void PhysicsWorld2D::write_back() {
    for (RigidBody* b : bodies_) b->write_pose();
}

void PhysicsWorld2D::step(float dt) {
    ++steps_;
    sync_before_step();
    run_listeners(dt);
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    write_back();
    collect_pairs();
    // exchange empties the stored error as it is thrown, so the next step does not throw it again.
    // By now the pairs are collected, and their events remain queued.
    if (listener_error_) std::rethrow_exception(std::exchange(listener_error_, nullptr));
}

void PhysicsWorld2D::collect_pairs() {
    scratch_.clear();
    for (b2Contact* contact = world_.GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap; only real touching counts.
        if (!contact->IsTouching()) continue;
        Collider* a = collider_of(contact->GetFixtureA());
        Collider* b = collider_of(contact->GetFixtureB());
        if (!a || !b || !a->id_ || !b->id_) continue;
        std::uint64_t ia = a->id_, ib = b->id_;
        // Which fixture is A is up to Box2D. Putting the smaller identity first gives a pair the
        // same key in every step.
        if (ia > ib) std::swap(ia, ib);
        scratch_.push_back({ia, ib, a->trigger_ || b->trigger_});
    }
    std::sort(scratch_.begin(), scratch_.end(),
              [](const Pair& x, const Pair& y) { return pair_less(x.a, x.b, y.a, y.b); });

    auto begin = [this](const Pair& p) {
        events_.push_back(
            {p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p.a, p.b});
        if (p.trigger) events_.push_back({EventKind::TriggerStay, p.a, p.b});
    };
    auto end = [this](const Pair& p) {
        events_.push_back(
            {p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a, p.b});
    };
    // Merges two sorted lists. With (1,2), (3,4) before and (1,2), (2,5) now, (1,2) is in both and
    // continues, (2,5) is smaller than (3,4) and begins, and (3,4) is left over and ends. A solid
    // pair that continues queues nothing.
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < scratch_.size()) {
        if (j == scratch_.size() ||
            (i < pairs_.size() &&
             pair_less(pairs_[i].a, pairs_[i].b, scratch_[j].a, scratch_[j].b))) {
            end(pairs_[i++]);
        } else if (i == pairs_.size() ||
                   pair_less(scratch_[j].a, scratch_[j].b, pairs_[i].a, pairs_[i].b)) {
            begin(scratch_[j++]);
        } else {
            const Pair& was = pairs_[i++];
            const Pair& now = scratch_[j++];
            if (was.trigger != now.trigger) {
                // Became (or stopped being) a trigger while touching: one kind ends, the other
                // begins.
                end(was);
                begin(now);
            } else if (now.trigger) {
                events_.push_back({EventKind::TriggerStay, now.a, now.b});
            }
        }
    }
    // The new pairs become the reference for the next step, and scratch_ keeps the old storage for
    // reuse.
    pairs_.swap(scratch_);
}

void PhysicsWorld2D::drop_pairs_of(std::uint64_t id) {
    // erase_if keeps the remaining order, so pairs_ stays sorted for the merge.
    std::erase_if(pairs_, [id](const Pair& p) { return p.a == id || p.b == id; });
}

// ---------------------------------------------------------------- delivery

Collider* PhysicsWorld2D::live(std::uint64_t id) const {
    auto it = live_.find(id);
    return it == live_.end() ? nullptr : it->second;
}

void PhysicsWorld2D::deliver_contacts() {
    // The queue is moved out first, so events queued while callbacks run go to a fresh list and
    // cannot disturb this loop.
    auto events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        // Looked up again before each side: a callback may hide either collider.
        Collider* a = live(e.a);
        Collider* b = live(e.b);
        if (!a || !b) continue;
        if (e.kind == EventKind::CollisionEnter) {
            // Crashes are part of a run's story: one event per pair that starts touching.
            a->engine().events().emit(
                "collision", {{"object", a->object().path()}, {"other", b->object().path()}});
        }
        deliver(e.kind, *a, b->object());
        // The first side's callbacks may have removed either collider; the second side then gets
        // no call.
        a = live(e.a);
        b = live(e.b);
        if (!a || !b) continue;
        deliver(e.kind, *b, a->object());
    }
}

// The callbacks receive the other collider's own object, not the object of the body it is attached
// to. For a collider on a child of a car, the child's components are called first, then the car's.
void PhysicsWorld2D::deliver(EventKind kind, Collider& self, engine::GameObject& other) {
    engine::GameObject* targets[2] = {&self.object(), nullptr};
    // Without the comparison, a collider on the same object as its RigidBody would have its
    // components called twice.
    if (self.attached_ && &self.attached_->object() != &self.object())
        targets[1] = &self.attached_->object();
    // Indexed by EventKind, so the names must stay in the enum's order: CollisionEnter is 3 and
    // picks on_collision_enter.
    static constexpr const char* kStep[] = {"on_trigger_enter", "on_trigger_stay",
                                            "on_trigger_exit", "on_collision_enter",
                                            "on_collision_exit"};
    // The callback is handed over as a std::function: capturing one pointer keeps it in the
    // function's own storage, where three references took an allocation per call.
    struct Call {
        EventKind kind;
        engine::Component* comp;
        engine::GameObject* other;
    } call{kind, nullptr, &other};
    for (engine::GameObject* target : targets) {
        if (!target) continue;
        // Index loop: a callback may add components.
        for (size_t i = 0; i < target->components().size(); ++i) {
            engine::Component* comp = target->components()[i].get();
            if (!comp->is_active_and_enabled()) continue;
            call.comp = comp;
            // The lambda points at the local call, which is refilled for each component, so it
            // must not be kept and run later.
            comp->engine().guarded(kStep[static_cast<int>(kind)], comp, [c = &call] {
                switch (c->kind) {
                    case EventKind::TriggerEnter:
                        c->comp->on_trigger_enter(*c->other);
                        break;
                    case EventKind::TriggerStay:
                        c->comp->on_trigger_stay(*c->other);
                        break;
                    case EventKind::TriggerExit:
                        c->comp->on_trigger_exit(*c->other);
                        break;
                    case EventKind::CollisionEnter:
                        c->comp->on_collision_enter(*c->other);
                        break;
                    case EventKind::CollisionExit:
                        c->comp->on_collision_exit(*c->other);
                        break;
                }
            });
        }
    }
}

}  // namespace physics
