/*
 * Keeps the list of root objects a scene owns and finds objects by path from it. A newly created
 * root goes through the same adopting step as an existing object, and releasing gives ownership
 * back to the caller. Both adopting and releasing report the change to the engine's paths.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/engine_internals.h"

namespace engine {

GameObject& Scene::create(std::string name) {
    auto owned = std::make_unique<GameObject>(engine_, std::move(name));
    GameObject& ref = *owned;
    adopt(std::move(owned));
    return ref;
}

void Scene::adopt(std::unique_ptr<GameObject> root) {
    if (root->parent_) {
        root->parent_ = nullptr;
        root->mark_moved();
    }
    root->scene_ = this;
    GameObject* r = root.get();
    roots_.push_back(std::move(root));
    engine_.internals().paths.changed();
    // The whole subtree is marked before activity is refreshed, so no descendant is still unmarked
    // by then.
    if (live_ && !r->live_) {
        std::function<void(GameObject*)> mark = [&](GameObject* o) {
            o->live_ = true;
            for (auto& k : o->children_) mark(k.get());
        };
        mark(r);
        r->refresh_activity(true);
    }
}

std::unique_ptr<GameObject> Scene::release(GameObject* root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [root](auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    // Taken out before the erase, which would otherwise destroy the object.
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
    engine_.internals().paths.changed();
    return owned;
}

GameObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        // Root names may repeat: for "a/b", a root "a" where "b" is not found is passed over and
        // the next "a" is tried.
        if (r->destroy_queued_ || r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* hit = r->find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

}  // namespace engine
