/*
 * Keeps an object's derived state in step with its place in the tree: its activity, its entry in
 * the tag index and its world pose. Activity flows down from the parent through refresh_activity,
 * which calls component handlers where it changes and does nothing until the object is live. Poses
 * work lazily: a write marks the subtree stale, and a read works out the object and whatever stale
 * ancestors it needs. Only local values are authoritative, so the world setters convert through
 * the parent. Changing parents ties these together, since release and adopt must both run before
 * the old world pose can be written back.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <bit>
#include <nlohmann/json.hpp>

#include "platform/engine/engine_internals.h"
#include "platform/engine/scene.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() {
    // The tag index holds plain pointers to active objects only, so an inactive one has already
    // left it.
    if (active_) engine_->internals().tags.remove(tag_, this);
}

void GameObject::set_name(std::string name) {
    name_ = std::move(name);
    engine_->internals().paths.changed();
}

void GameObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    // An inactive object is not in the index; it is entered under its current tag when it next
    // becomes active.
    if (active_) {
        TagIndex& tags = engine_->internals().tags;
        tags.remove(tag_, this);
        tags.add(tag, this);
    }
    tag_ = std::move(tag);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Reads the flags themselves and not active_, so it also answers for objects that are not live
// yet.
bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_self_) return false;
    return !destroy_queued_;
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    // Before the object is live only the flag is kept; it takes effect when the scene or parent
    // wakes it.
    if (!live_) return;
    engine_->events().emit("object", {{"path", path()}, {"active", active}});
    refresh_activity(!parent_ || parent_->active_);
}

// Brings this object and everything below it in line with the parent's state. active_ changes
// before any handler runs, so a handler that calls set_active starts a nested pass against the new
// state. The outer loop then rechecks active_ as it goes on.
void GameObject::refresh_activity(bool parent_active) {
    if (!live_) return;
    bool now = parent_active && active_self_ && !destroy_queued_;
    if (now != active_) {
        active_ = now;
        if (now) {
            engine_->internals().tags.add(tag_, this);
        } else {
            engine_->internals().tags.remove(tag_, this);
        }
        // Index loops: a step may add components or children while we walk.
        ComponentRegistry& registry = engine_->internals().components;
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (now) {
                if (active_) registry.activated(c);  // unless a step before hid it again
                // Happens once in a component's life, even for a disabled one, which gets
                // when_created but not when_shown.
                if (!c->created_) {
                    c->created_ = true;
                    engine_->guarded("when_created", c, [c] { c->when_created(); });
                }
                if (active_ && c->enabled_ && !c->shown_) {
                    c->shown_ = true;
                    engine_->guarded("when_shown", c, [c] { c->when_shown(); });
                }
            } else {
                if (!active_) registry.deactivated(c);  // unless a step before showed it again
                // shown_ pairs the two calls: when_hidden goes only to a component whose
                // when_shown was called.
                if (c->shown_) {
                    c->shown_ = false;
                    engine_->guarded("when_hidden", c, [c] { c->when_hidden(); });
                }
            }
        }
        if (!now) engine_->internals().routines.stop_on_object(this);
    }
    // Copied because handlers may change the list of children.
    std::vector<GameObject*> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.push_back(ch.get());
    // Passes on active_ and not now, since a handler may have switched this object again. The walk
    // goes on even where nothing changed here, so children that have just joined are reached.
    for (GameObject* ch : kids) ch->refresh_activity(active_);
}

GameObject* GameObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject& GameObject::create_child(std::string name) {
    auto owned = std::make_unique<GameObject>(*engine_, std::move(name));
    GameObject& ref = *owned;
    adopt(std::move(owned));
    return ref;
}

void GameObject::adopt(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    // Only roots carry a scene; scene() finds it by climbing.
    child->scene_ = nullptr;
    child->mark_moved();
    GameObject* c = child.get();
    children_.push_back(std::move(child));
    engine_->internals().paths.changed();
    if (live_ && !c->live_) {
        // Everything below joins the live world with its parent.
        std::function<void(GameObject*)> mark = [&](GameObject* o) {
            o->live_ = true;
            for (auto& k : o->children_) mark(k.get());
        };
        mark(c);
    }
    // Under a parent that is not live the child stays asleep and wakes along with it.
    if (live_) c->refresh_activity(active_);
}

// Ownership passes to the caller, and dropping the result frees the object. Anything but a direct
// child gives nullptr.
std::unique_ptr<GameObject> GameObject::release_child(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    engine_->internals().paths.changed();
    owned->parent_ = nullptr;
    owned->mark_moved();
    return owned;
}

void GameObject::set_parent(GameObject* new_parent) {
    if (!new_parent || new_parent == parent_) return;
    // Read before the release, while the old parent still counts. Only position and angles are
    // kept: the local scale stays as it is, so lossy_scale() may change.
    Vec3 world_pos = position();
    Vec3 world_euler = euler_angles();
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        owned = parent_->release_child(this);
    } else if (scene_) {
        owned = scene_->release(this);
    }
    if (!owned) return;
    engine_->internals().tags.moved();
    new_parent->adopt(std::move(owned));
    set_position(world_pos);
    set_euler_angles(world_euler);
}

GameObject* GameObject::find(std::string_view relative_path) const {
    const GameObject* node = this;
    // An empty path gives the object itself, and "Panel/" gives Panel. Of siblings with the same
    // name only the first unmarked one is followed, with no return to the others if the rest of
    // the path fails there.
    while (!relative_path.empty() && node) {
        size_t slash = relative_path.find('/');
        std::string_view head = relative_path.substr(0, slash);
        relative_path = slash == std::string_view::npos ? "" : relative_path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (auto& ch : node->children_)
            if (!ch->destroy_queued_ && ch->name_ == head) {
                next = ch.get();
                break;
            }
        node = next;
    }
    return const_cast<GameObject*>(node);
}

Vec3 GameObject::lossy_scale() const {
    // Multiplied axis by axis, ignoring rotation: scales of 2 under 3 give 6.
    Vec3 s = local_scale_;
    for (const GameObject* p = parent_; p; p = p->parent_)
        s = {s.x * p->local_scale_.x, s.y * p->local_scale_.y, s.z * p->local_scale_.z};
    return s;
}

void GameObject::mark_moved() {
    world_stale_ = true;
    forward_known_ = false;
    for (auto& ch : children_) ch->moved();
}

void GameObject::refresh_world() const {
    if (!parent_) {
        world_position_ = local_position_;
        world_euler_ = local_euler_;
    } else {
        // This call must come first: it freshens the parent, whose kept angles and turn are read
        // directly below. With an unturned parent at x = 10 and scale 2, a local x of 1 lands at
        // 12.
        const Vec3 parent_position = parent_->position();
        const Vec3 parent_euler = parent_->world_euler_;
        Vec3 ps = parent_->lossy_scale();
        Vec3 scaled{local_position_.x * ps.x, local_position_.y * ps.y, local_position_.z * ps.z};
        world_position_ = parent_position + rotate_yaw(scaled, parent_->world_turn());
        // Angles are added without wrapping, so 350 and 20 give 370.
        world_euler_ = parent_euler + local_euler_;
    }
    world_stale_ = false;
    forward_known_ = false;
}

YawTurn GameObject::work_out(KeptTurn& k, float yaw) {
    k.turn = yaw_turn(yaw);
    k.yaw_bits = std::bit_cast<std::uint32_t>(yaw);
    k.known = true;
    return k.turn;
}

void GameObject::set_position(Vec3 world) {
    if (!parent_) {
        local_position_ = world;
        moved();
        return;
    }
    const Vec3 parent_position = parent_->position();  // also freshens the parent's yaw
    // Undoes refresh_world in reverse: shift, turn back, then divide by scale. With an unturned
    // parent at x = 10 and scale 2, a world x of 14 gives 4, then a local 2.
    Vec3 rel = rotate_yaw(world - parent_position, parent_->world_unturn());
    Vec3 ps = parent_->lossy_scale();
    // On an axis the parent scales to zero no local value could reach the target, so 0 is stored
    // in place of an infinity.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    local_position_ = {div(rel.x, ps.x), div(rel.y, ps.y), div(rel.z, ps.z)};
    moved();
}

void GameObject::set_euler_angles(Vec3 world_degrees) {
    local_euler_ = parent_ ? world_degrees - parent_->euler_angles() : world_degrees;
    moved();
}

void GameObject::look_at(Vec3 target) {
    Vec3 dir = target - position();
    // A target straight above, below or at the object gives no direction in the ground plane, so
    // the facing stays.
    if (dir.x == 0 && dir.z == 0) return;
    Vec3 e = euler_angles();
    e.y = yaw_of(dir);
    set_euler_angles(e);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    // An earlier get_component may have kept nullptr for this type.
    found_.clear();
    engine_->internals().components.attached(c, live_ && active_);
    // On an object that is not active the component waits, and refresh_activity makes these calls
    // later.
    if (live_ && active_) {
        c->created_ = true;
        engine_->guarded("when_created", c, [c] { c->when_created(); });
        // Checked afresh because when_created may have hidden the object, destroyed the component,
        // or caused it to be shown already.
        if (c->enabled_ && active_ && !c->shown_ && !c->destroyed_) {
            c->shown_ = true;
            engine_->guarded("when_shown", c, [c] { c->when_shown(); });
        }
    }
}

}  // namespace engine
