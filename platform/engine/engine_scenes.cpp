// The Engine's scenes: the registry by name and build index, loads and unloads queued for the
// end of the frame, and the keep-alive scene.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/engine_internals.h"

namespace engine {

namespace {
std::string not_in_build(std::string_view asked) {
    return "Scene '" + std::string(asked) +
           "' couldn't be loaded because it has not been added to the build settings";
}
}  // namespace

// Queued operations point into this vector and growth moves its elements, so scenes must be
// registered before any load or unload is queued.
void Engine::register_scene(int build_index, std::string name, SceneBuilder builder) {
    internals_->registry.push_back({build_index, std::move(name), std::move(builder)});
}

// If a name was registered twice, the first registration wins.
const Engine::SceneEntry* Engine::entry_by_name(std::string_view name) const {
    for (auto& e : internals_->registry)
        if (e.name == name) return &e;
    return nullptr;
}

const Engine::SceneEntry* Engine::entry_by_index(int index) const {
    for (auto& e : internals_->registry)
        if (e.index == index) return &e;
    return nullptr;
}

// Nothing is loaded or unloaded here, so the caller finishes its frame in the scenes it started
// with. The asked text serves only the log line for an unknown scene.
void Engine::queue_scene_op(SceneOpKind kind, const SceneEntry* entry, std::string_view asked) {
    if (!entry) {
        log(not_in_build(asked));
        return;
    }
    internals_->scene_ops.push_back({kind, entry});
}

void Engine::load_scene(std::string_view name) {
    queue_scene_op(SceneOpKind::Load, entry_by_name(name), name);
}
void Engine::load_scene(int index) {
    // The index is turned into text for that message: an unregistered 7 is reported as Scene '7'.
    queue_scene_op(SceneOpKind::Load, entry_by_index(index), std::to_string(index));
}
void Engine::load_scene_additive(std::string_view name) {
    queue_scene_op(SceneOpKind::Additive, entry_by_name(name), name);
}
void Engine::load_scene_additive(int index) {
    queue_scene_op(SceneOpKind::Additive, entry_by_index(index), std::to_string(index));
}
void Engine::unload_scene(std::string_view name) {
    queue_scene_op(SceneOpKind::Unload, entry_by_name(name), name);
}
void Engine::unload_scene(int index) {
    queue_scene_op(SceneOpKind::Unload, entry_by_index(index), std::to_string(index));
}

// The front of the list is the active scene, so an additive load into an empty list makes its
// scene the active one.
Scene* Engine::active_scene() const {
    auto& scenes = internals_->scenes;
    return scenes.empty() ? nullptr : scenes.front().get();
}

std::vector<Scene*> Engine::loaded_scenes() const {
    std::vector<Scene*> out;
    for (auto& s : internals_->scenes) out.push_back(s.get());
    return out;
}

const Scene& Engine::keep_alive_scene() const {
    return *internals_->keep_alive;
}

// The whole tree moves, whichever object in it was named, because only roots belong to a scene.
void Engine::keep_alive(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    Scene* home = root->scene_;
    Scene* keep = internals_->keep_alive.get();
    // A detached tree has no scene to leave, and one already kept needs no move.
    if (!home || home == keep) return;
    auto owned = home->release(root);
    if (!owned) return;
    owned->scene_ = keep;
    // Put in place without refresh_activity: activity does not change, so no handler runs.
    keep->roots_.push_back(std::move(owned));
    // Tag results are ordered by scene, so the move changes this tree's place in them.
    internals_->tags.moved();
    internals_->paths.changed();
}

void Engine::start(int build_index) {
    if (const SceneEntry* e = entry_by_index(build_index)) {
        // Built on the spot, unlike load_scene, which waits for the end of a frame.
        build_scene(*e, false);
    } else {
        log(not_in_build(std::to_string(build_index)));
    }
}

void Engine::apply_scene_ops() {
    auto& scenes = internals_->scenes;
    // Operations queued by a builder or handler during this pass land in the emptied list and wait
    // for the next one. Those taken here run in the order asked: load A, add B, unload B leaves
    // only A.
    auto ops = std::move(internals_->scene_ops);
    internals_->scene_ops.clear();
    for (const Internals::SceneOp& op : ops) {
        switch (op.kind) {
            case SceneOpKind::Load:
                // Additive scenes go too. The keep-alive scene is held outside this list and
                // survives.
                for (auto& s : scenes) tear_down(*s);
                scenes.clear();
                internals_->paths.changed();
                build_scene(*op.entry, false);
                break;
            case SceneOpKind::Additive:
                build_scene(*op.entry, true);
                break;
            case SceneOpKind::Unload: {
                // The search starts past the active scene, which cannot be unloaded: with Menu
                // active and Hud added, unloading Menu only logs. The empty check keeps begin() +
                // 1 from stepping past the end.
                auto it = std::find_if(scenes.begin() + (scenes.empty() ? 0 : 1), scenes.end(),
                                       [&](auto& s) { return s->name() == op.entry->name; });
                if (it == scenes.end()) {
                    log("Unload of scene '" + op.entry->name +
                        "' ignored: it is not loaded additively");
                    break;
                }
                tear_down(**it);
                events_.emit(
                    "scene",
                    {{"op", "unload"}, {"name", op.entry->name}, {"index", op.entry->index}});
                scenes.erase(it);
                internals_->paths.changed();
                break;
            }
        }
    }
}

void Engine::build_scene(const SceneEntry& entry, bool additive) {
    auto scene = std::make_unique<Scene>(*this, entry.name, entry.index);
    Scene* s = scene.get();
    // Listed before the builder runs, so active_scene() already answers during a first load. The
    // scene is not live yet, so the builder's components stay asleep.
    internals_->scenes.push_back(std::move(scene));
    internals_->paths.changed();
    events_.emit("scene", {{"op", additive ? "load_additive" : "load"},
                           {"name", entry.name},
                           {"index", entry.index}});
    guarded("scene builder", nullptr, [&] { entry.builder(*s); });
    // Wake the whole scene: every object is created before any first frame.
    s->live_ = true;
    // Every object is marked live before any is refreshed, because refresh_activity ignores those
    // that are not. A handler on the first root can thus hide a later one, which then never wakes.
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->live_ = true;
        for (auto& k : o->children_) mark(k.get());
    };
    // Copied because a handler may add roots while the list is walked.
    std::vector<GameObject*> roots;
    for (auto& r : s->roots_) roots.push_back(r.get());
    for (GameObject* r : roots) mark(r);
    for (GameObject* r : roots) r->refresh_activity(true);
}

void Engine::tear_down(Scene& scene) {
    std::vector<GameObject*> roots;
    for (auto& r : scene.roots_) roots.push_back(r.get());
    // Each tree gets its handlers while all the scene's objects still exist; memory is given back
    // only when the roots are cleared below.
    for (GameObject* r : roots) destroy_now(*r);
    sweep_destroyed();  // before the objects are freed: the registry points into them
    internals_->paths.changed();
    scene.roots_.clear();
    internals_->paths.changed();
}

}  // namespace engine
