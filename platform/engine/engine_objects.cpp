// The Engine's objects: creation, copies of templates, lookup, and destruction (queued during
// the frame, carried out at its end).
#include "platform/engine/engine_internals.h"

namespace engine {

GameObject& Engine::create_object(std::string name) {
    // With no scene loaded, the object goes to the keep-alive scene, which a scene load leaves
    // standing.
    Scene* target = active_scene() ? active_scene() : internals_->keep_alive.get();
    return target->create(std::move(name));
}

// The position and angles are world values. While the template runs the root is not live, so
// attach adds its components without calling a handler.
GameObject& Engine::instantiate(const Template& tmpl, Vec3 position, Vec3 euler, GameObject* parent,
                                std::string name) {
    // Built detached, so its components wake together once the tree is whole.
    auto root = std::make_unique<GameObject>(*this, name.empty() ? "Clone" : std::move(name));
    GameObject& ref = *root;
    guarded("template", nullptr, [&] { tmpl(ref); });
    ref.local_position_ = position;
    ref.local_euler_ = euler;
    // The fields were written past their setters, and the template may already have read a pose in
    // the tree, so all of it is marked stale.
    ref.mark_moved();
    if (parent) {
        parent->adopt(std::move(root));
        // The conversion to local values needs the parent, so it follows adopt: under an unturned,
        // unscaled parent at x = 10, a requested x of 12 becomes a local x of 2.
        ref.set_position(position);
        ref.set_euler_angles(euler);
    } else {
        Scene* target = active_scene() ? active_scene() : internals_->keep_alive.get();
        target->adopt(std::move(root));
    }
    return ref;
}

void Engine::destroy(GameObject& object) {
    // Set by an earlier destroy of this object or of one above it, whose entry already covers the
    // whole subtree.
    if (object.destroy_queued_) return;
    bool was_active = object.active_;
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->destroy_queued_ = true;
        for (auto& k : o->children_) mark(k.get());
    };
    mark(&object);
    // GameObject::find skips marked objects, so paths found earlier may no longer hold.
    internals_->paths.changed();
    if (was_active) {
        // Hidden at once: it takes no further part in the frame.
        object.destroy_queued_ = false;
        // The root's mark is lifted while when_hidden runs, so GameObject::find still reaches it
        // and is_destroyed() is false. Its descendants stay marked.
        internals_->paths.changed();
        // Turned off for the length of the handlers, so active_in_hierarchy() answers false from
        // inside when_hidden; the object's own setting is put back afterwards.
        bool keep = object.active_self_;
        object.active_self_ = false;
        object.refresh_activity(false);
        object.active_self_ = keep;
        object.destroy_queued_ = true;
        internals_->paths.changed();
    }
    internals_->destroy_queue.push_back(&object);
}

void Engine::destroy_now(GameObject& object) {
    // Objects from the destroy queue were hidden when queued; this catches those that come
    // straight from a scene being torn down.
    if (object.live_ && object.active_) {
        bool keep = object.active_self_;
        object.active_self_ = false;
        object.refresh_activity(false);
        object.active_self_ = keep;
    }
    std::function<void(GameObject*)> finish = [&](GameObject* o) {
        o->destroy_queued_ = true;
        internals_->paths.changed();  // before the steps below, which may look paths up
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            // A component that never woke gets no when_destroyed. One that did still counts as
            // present during the call, because destroyed_ is set and the get_component answers are
            // dropped only after it.
            if (c->created_) guarded("when_destroyed", c.get(), [&] { c->when_destroyed(); });
            c->destroyed_ = true;
            o->found_.clear();
            internals_->calls.cancel(c.get(), nullptr);
            internals_->routines.stop_owned_by(c.get());
        }
        for (auto& k : o->children_) finish(k.get());
    };
    finish(&object);
    internals_->components_dirty = true;
}

void Engine::finish_destroys() {
    // Taken out first, so a destroy asked for by a when_destroyed handler goes into the emptied
    // queue and not into the list being walked.
    auto doomed = std::move(internals_->destroy_queue);
    internals_->destroy_queue.clear();
    for (GameObject* o : doomed) destroy_now(*o);
    sweep_destroyed();
    // Freeing waits until every queued object has had its handlers run and the registry has let go
    // of the components. A child queued before its parent is also released before it.
    for (GameObject* o : doomed) {
        if (o->parent_) {
            o->parent_->release_child(o);
        } else if (o->scene_) {
            o->scene_->release(o);
        }
    }
}

void Engine::sweep_destroyed() {
    if (!internals_->components_dirty) return;
    internals_->components.sweep();
    internals_->components_dirty = false;
}

GameObject* Engine::find(std::string_view path) const {
    return internals_->paths.find(path, [this](std::string_view p) -> GameObject* {
        for (auto& s : internals_->scenes)
            if (GameObject* o = s->find(p)) return o;
        return internals_->keep_alive->find(p);
    });
}

std::uint64_t Engine::paths_version() const {
    return internals_->paths.version();
}

std::vector<GameObject*> Engine::find_with_tag(std::string_view tag) const {
    return with_tag(tag_key(tag));
}

Engine::TagKey Engine::tag_key(std::string_view tag) const {
    TagKey key;
    key.entry_ = &internals_->tags.entry(tag);
    return key;
}

// Orders objects by scene: with two scenes loaded, the active one ranks 0, the additive one 1,
// keep-alive 2 and detached objects 3. The result is a reference, where find_with_tag hands out a
// copy.
const std::vector<GameObject*>& Engine::with_tag(TagKey key) const {
    const auto& scenes = internals_->scenes;
    return internals_->tags.objects(
        *static_cast<TagIndex::Members*>(key.entry_), [&](const Scene* scene) {
            if (scene == internals_->keep_alive.get()) return scenes.size();
            for (std::size_t i = 0; i < scenes.size(); ++i)
                if (scenes[i].get() == scene) return i;
            return scenes.size() + 1;  // not in a scene: after everything
        });
}

std::uint64_t Engine::tag_stamp(TagKey key) const {
    return static_cast<TagIndex::Members*>(key.entry_)->stamp;
}

}  // namespace engine
