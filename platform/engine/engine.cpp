#include "platform/engine/engine.h"

#include <algorithm>
#include <exception>

#include "platform/engine/ui.h"
#include "platform/web_transport.h"

namespace engine {

Engine::Engine(platform::Services& services) : services_(services) {
    current_ = this;
    keep_alive_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    keep_alive_->live_ = true;
    events_.set_clock([this] { return EventLog::Clock{frame_, time_, real_time_}; });
}

Engine::~Engine() {
    // Tear down while the engine is still whole: components may reach it.
    for (auto& s : scenes_) tear_down(*s);
    tear_down(*keep_alive_);
    sweep_routines();
    for (auto& slot : routines_)
        if (slot->handle) slot->handle.destroy();
    routines_.clear();
    if (current_ == this) current_ = nullptr;
}

void Engine::log(std::string text) {
    events_.emit("log", {{"text", std::move(text)}});
}

void Engine::guarded(const char* step, const Component* who, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log(std::string("Exception in ") + (who ? who->type_name() + "." : "") + step +
            (who ? " of " + who->object().path() : "") + ": " + e.what());
    } catch (...) {
        log(std::string("Exception in ") + (who ? who->type_name() + "." : "") + step);
    }
}

// ---------------------------------------------------------------- scenes

void Engine::register_scene(int build_index, std::string name, SceneBuilder builder) {
    registry_.push_back({build_index, std::move(name), std::move(builder)});
}

const Engine::SceneEntry* Engine::entry_by_name(std::string_view name) const {
    for (auto& e : registry_)
        if (e.name == name) return &e;
    return nullptr;
}

const Engine::SceneEntry* Engine::entry_by_index(int index) const {
    for (auto& e : registry_)
        if (e.index == index) return &e;
    return nullptr;
}

void Engine::queue_scene_op(SceneOp::Kind kind, const SceneEntry* entry, std::string_view asked) {
    if (!entry) {
        log("Scene '" + std::string(asked) +
            "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    scene_ops_.push_back({kind, entry});
}

void Engine::load_scene(std::string_view name) {
    queue_scene_op(SceneOp::Load, entry_by_name(name), name);
}
void Engine::load_scene(int index) {
    queue_scene_op(SceneOp::Load, entry_by_index(index), std::to_string(index));
}
void Engine::load_scene_additive(std::string_view name) {
    queue_scene_op(SceneOp::Additive, entry_by_name(name), name);
}
void Engine::load_scene_additive(int index) {
    queue_scene_op(SceneOp::Additive, entry_by_index(index), std::to_string(index));
}
void Engine::unload_scene(std::string_view name) {
    queue_scene_op(SceneOp::Unload, entry_by_name(name), name);
}
void Engine::unload_scene(int index) {
    queue_scene_op(SceneOp::Unload, entry_by_index(index), std::to_string(index));
}

Scene* Engine::active_scene() const {
    return scenes_.empty() ? nullptr : scenes_.front().get();
}

std::vector<Scene*> Engine::loaded_scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

void Engine::keep_alive(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    Scene* home = root->scene_;
    if (!home || home == keep_alive_.get()) return;
    auto owned = home->release(root);
    if (!owned) return;
    owned->scene_ = keep_alive_.get();
    keep_alive_->roots_.push_back(std::move(owned));
}

void Engine::start(int build_index) {
    if (const SceneEntry* e = entry_by_index(build_index)) {
        build_scene(*e, false);
    } else {
        log("Scene '" + std::to_string(build_index) +
            "' couldn't be loaded because it has not been added to the build settings");
    }
}

void Engine::apply_scene_ops() {
    auto ops = std::move(scene_ops_);
    scene_ops_.clear();
    for (const SceneOp& op : ops) {
        switch (op.kind) {
            case SceneOp::Load:
                for (auto& s : scenes_) tear_down(*s);
                scenes_.clear();
                build_scene(*op.entry, false);
                break;
            case SceneOp::Additive:
                build_scene(*op.entry, true);
                break;
            case SceneOp::Unload: {
                auto it = std::find_if(scenes_.begin() + (scenes_.empty() ? 0 : 1), scenes_.end(),
                                       [&](auto& s) { return s->name() == op.entry->name; });
                if (it == scenes_.end()) {
                    log("Unload of scene '" + op.entry->name +
                        "' ignored: it is not loaded additively");
                    break;
                }
                tear_down(**it);
                events_.emit(
                    "scene",
                    {{"op", "unload"}, {"name", op.entry->name}, {"index", op.entry->index}});
                scenes_.erase(it);
                break;
            }
        }
    }
}

void Engine::build_scene(const SceneEntry& entry, bool additive) {
    auto scene = std::make_unique<Scene>(*this, entry.name, entry.index);
    Scene* s = scene.get();
    scenes_.push_back(std::move(scene));
    events_.emit("scene", {{"op", additive ? "load_additive" : "load"},
                           {"name", entry.name},
                           {"index", entry.index}});
    guarded("scene builder", nullptr, [&] { entry.builder(*s); });
    // Wake the whole scene: every object is created before any first frame.
    s->live_ = true;
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->live_ = true;
        for (auto& k : o->children_) mark(k.get());
    };
    std::vector<GameObject*> roots;
    for (auto& r : s->roots_) roots.push_back(r.get());
    for (GameObject* r : roots) mark(r);
    for (GameObject* r : roots) r->refresh_activity(true);
}

void Engine::tear_down(Scene& scene) {
    std::vector<GameObject*> roots;
    for (auto& r : scene.roots_) roots.push_back(r.get());
    for (GameObject* r : roots) destroy_now(*r);
    sweep_destroyed();  // before the objects are freed: the registry points into them
    scene.roots_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& Engine::create_object(std::string name) {
    Scene* target = active_scene() ? active_scene() : keep_alive_.get();
    return target->create(std::move(name));
}

GameObject& Engine::instantiate(const Template& tmpl, Vec3 position, Vec3 euler, GameObject* parent,
                                std::string name) {
    // Built detached, so its components wake together once the tree is whole.
    auto root = std::make_unique<GameObject>(*this, name.empty() ? "Clone" : std::move(name));
    GameObject& ref = *root;
    guarded("template", nullptr, [&] { tmpl(ref); });
    ref.local_position_ = position;
    ref.local_euler_ = euler;
    if (parent) {
        parent->adopt(std::move(root));
        ref.set_position(position);
        ref.set_euler_angles(euler);
    } else {
        Scene* target = active_scene() ? active_scene() : keep_alive_.get();
        target->adopt(std::move(root));
    }
    return ref;
}

void Engine::destroy(GameObject& object) {
    if (object.destroy_queued_) return;
    bool was_active = object.active_;
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->destroy_queued_ = true;
        for (auto& k : o->children_) mark(k.get());
    };
    mark(&object);
    if (was_active) {
        // Hidden at once: it takes no further part in the frame.
        object.destroy_queued_ = false;
        bool keep = object.active_self_;
        object.active_self_ = false;
        object.refresh_activity(false);
        object.active_self_ = keep;
        object.destroy_queued_ = true;
    }
    destroy_queue_.push_back(&object);
}

void Engine::destroy_now(GameObject& object) {
    if (object.live_ && object.active_) {
        bool keep = object.active_self_;
        object.active_self_ = false;
        object.refresh_activity(false);
        object.active_self_ = keep;
    }
    std::function<void(GameObject*)> finish = [&](GameObject* o) {
        o->destroy_queued_ = true;
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            if (c->created_) guarded("when_destroyed", c.get(), [&] { c->when_destroyed(); });
            c->destroyed_ = true;
            cancel(c.get(), nullptr);
            stop_routines(c.get());
        }
        for (auto& k : o->children_) finish(k.get());
    };
    finish(&object);
    components_dirty_ = true;
}

void Engine::sweep_destroyed() {
    if (!components_dirty_) return;
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    components_dirty_ = false;
}

GameObject* Engine::find(std::string_view path) const {
    for (auto& s : scenes_)
        if (GameObject* o = s->find(path)) return o;
    return keep_alive_->find(path);
}

std::vector<GameObject*> Engine::find_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!o->active_) return;
        if (o->tag_ == tag) out.push_back(o);
        for (auto& k : o->children_) walk(k.get());
    };
    for (auto& s : scenes_)
        for (auto& r : s->roots_) walk(r.get());
    for (auto& r : keep_alive_->roots_) walk(r.get());
    return out;
}

void Engine::set_time_scale(float scale) {
    if (scale < 0) scale = 0;
    if (scale == time_scale_) return;
    time_scale_ = scale;
    events_.emit("time_scale", {{"value", scale}});
}

// ---------------------------------------------------------------- input

std::string Engine::check_pressable(std::string_view path) const {
    GameObject* o = find(path);
    if (!o) return "no object at " + std::string(path);
    Button* b = o->get_component<Button>();
    if (!b) return std::string(path) + " is not a button";
    if (!o->active_in_hierarchy()) return std::string(path) + " is hidden";
    if (!b->enabled() || !b->interactable) return std::string(path) + " is not interactable";
    return "";
}

std::string Engine::press(std::string_view path) {
    std::string why = check_pressable(path);
    if (why.empty()) presses_.emplace_back(path);
    return why;
}

void Engine::run_presses() {
    auto presses = std::move(presses_);
    presses_.clear();
    for (const std::string& path : presses) {
        if (!check_pressable(path).empty()) continue;  // hidden since it was queued
        Button* b = find(path)->get_component<Button>();
        guarded("button press", b, [b] { b->click(); });
    }
}

// ---------------------------------------------------------------- frame

void Engine::set_physics(std::unique_ptr<PhysicsWorld> physics) {
    physics_ = std::move(physics);
}

void Engine::frame(double real_dt) {
    ++frame_;
    unscaled_delta_ = static_cast<float>(real_dt);
    delta_ = static_cast<float>(real_dt * time_scale_);
    real_time_ += real_dt;
    time_ += delta_;

    input_.begin_frame();
    run_presses();
    run_physics();
    run_starts();
    run_updates();
    run_delayed_calls();
    poll_requests();
    run_routines(false);
    run_gui();
    if (render_hook_) guarded("render", nullptr, render_hook_);
    run_routines(true);

    // Destroys first, so a scene load sees a settled world.
    auto doomed = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (GameObject* o : doomed) destroy_now(*o);
    sweep_destroyed();
    for (GameObject* o : doomed) {
        if (o->parent_) {
            o->parent_->release_child(o);
        } else if (o->scene_) {
            o->scene_->release(o);
        }
    }
    if (!scene_ops_.empty()) apply_scene_ops();
    sweep_destroyed();
    sweep_routines();
}

void Engine::run_physics() {
    if (!physics_) return;
    physics_accumulator_ += std::min(delta_, kMaxPhysicsTimePerFrame);
    // A hair of slack keeps exact multiples of the step from losing one to rounding.
    while (physics_accumulator_ + 1e-7 >= kFixedStep) {
        physics_accumulator_ -= kFixedStep;
        in_physics_ = true;
        guarded("physics step", nullptr, [&] { physics_->step(kFixedStep); });
        guarded("contact events", nullptr, [&] { physics_->deliver_contacts(); });
        in_physics_ = false;
    }
}

void Engine::run_starts() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->started_ || !c->is_active_and_enabled()) continue;
        c->started_ = true;
        guarded("before_first_frame", c, [c] { c->before_first_frame(); });
    }
}

void Engine::run_updates() {
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->started_ || !c->is_active_and_enabled()) continue;
        guarded("every_frame", c, [c] { c->every_frame(); });
    }
}

void Engine::run_gui() {
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->is_active_and_enabled()) continue;
        guarded("on_gui", c, [c] { c->on_gui(); });
    }
}

// ---------------------------------------------------------------- delayed calls

void Engine::schedule(Component* owner, std::string key, std::function<void()> fn, float delay,
                      float period) {
    calls_.push_back(
        {owner, std::move(key), time_ + std::max(0.0f, delay), period, std::move(fn), ++call_seq_});
}

void Engine::cancel(Component* owner, const std::string* key) {
    for (auto& c : calls_)
        if (c.owner == owner && (!key || c.key == *key)) c.dead = true;
}

bool Engine::has_pending(const Component* owner, const std::string& key) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](auto& c) { return !c.dead && c.owner == owner && c.key == key; });
}

void Engine::run_delayed_calls() {
    // Due calls run in due order; calls scheduled while running wait for the next frame.
    std::vector<std::uint64_t> due;
    for (auto& c : calls_)
        if (!c.dead && c.due <= time_ + 1e-9) due.push_back(c.seq);
    if (due.empty()) {
        std::erase_if(calls_, [](auto& c) { return c.dead; });
        return;
    }
    std::sort(due.begin(), due.end(), [&](std::uint64_t a, std::uint64_t b) {
        auto find = [&](std::uint64_t s) {
            return std::find_if(calls_.begin(), calls_.end(), [s](auto& c) { return c.seq == s; });
        };
        auto ca = find(a), cb = find(b);
        return ca->due != cb->due ? ca->due < cb->due : a < b;
    });
    for (std::uint64_t seq : due) {
        auto it =
            std::find_if(calls_.begin(), calls_.end(), [seq](auto& c) { return c.seq == seq; });
        if (it == calls_.end() || it->dead || it->owner->destroyed_) continue;
        Component* owner = it->owner;
        std::function<void()> fn = it->fn;
        if (it->period >= 0) {
            it->due += std::max(it->period, 1e-4f);
        } else {
            it->dead = true;
        }
        guarded("delayed call", owner, fn);
    }
    std::erase_if(calls_, [](auto& c) { return c.dead; });
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::start_routine(Component* owner, Routine routine) {
    if (!routine || owner->destroyed_ || !owner->object().active_) {
        // As on the phone's engine: a routine cannot start on a hidden object.
        if (routine)
            log("Coroutine couldn't be started because the game object '" + owner->object().name() +
                "' is inactive!");
        return {};
    }
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = ++routine_seq_;
    slot->owner = owner;
    slot->handle = routine.release();
    slot->done = std::make_shared<bool>(false);
    RoutineSlot* s = slot.get();
    routines_.push_back(std::move(slot));
    resume(*s);
    return {s->id};
}

bool Engine::start_child_routine(Routine child, std::shared_ptr<bool> done) {
    if (!running_) return false;
    RoutineHandle h = start_routine(running_->owner, std::move(child));
    for (auto& s : routines_)
        if (s->id == h.id) {
            if (s->dead) return false;
            s->done = done;
            return true;
        }
    return false;
}

void Engine::resume(RoutineSlot& slot) {
    if (slot.dead) return;
    RoutineSlot* outer = running_;
    running_ = &slot;
    slot.handle.resume();
    running_ = outer;
    auto& promise = slot.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            log("Exception in " + slot.owner->type_name() + " routine of " +
                slot.owner->object().path() + ": " + e.what());
        } catch (...) {
            log("Exception in " + slot.owner->type_name() + " routine");
        }
        promise.error = nullptr;
        slot.dead = true;
    }
    if (slot.handle.done()) slot.dead = true;
    if (slot.dead) *slot.done = true;
}

void Engine::stop_routine(RoutineHandle handle) {
    for (auto& s : routines_)
        if (s->id == handle.id && !s->dead) {
            s->dead = true;
            *s->done = true;
        }
}

void Engine::stop_routines(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner && !s->dead) {
            s->dead = true;
            *s->done = true;
        }
}

void Engine::stop_routines_of_object(const GameObject* object) {
    for (auto& s : routines_)
        if (!s->dead && &s->owner->object() == object) {
            s->dead = true;
            *s->done = true;
        }
}

bool Engine::ready(const WaitState& w) const {
    switch (w.kind) {
        case WaitState::Kind::Frame:
            return frame_ > w.frame;
        case WaitState::Kind::EndOfFrame:
            return true;
        case WaitState::Kind::GameTime:
            return time_ + 1e-9 >= w.until;
        case WaitState::Kind::RealTime:
            return real_time_ + 1e-9 >= w.until;
        case WaitState::Kind::Predicate:
            return w.predicate && w.predicate();
        case WaitState::Kind::Web:
            return !w.request || w.request->done;
        case WaitState::Kind::Child:
            return !w.child_done || *w.child_done;
    }
    return true;
}

void Engine::run_routines(bool end_of_frame) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineSlot& s = *routines_[i];
        if (s.dead) continue;
        auto& w = s.handle.promise().wait;
        bool is_eof = w.kind == WaitState::Kind::EndOfFrame;
        if (is_eof != end_of_frame) continue;
        if (!end_of_frame && w.frame == frame_ && w.kind != WaitState::Kind::Web &&
            w.kind != WaitState::Kind::Child)
            continue;  // suspended in this very frame: resumes at the earliest next frame
        bool ok = false;
        guarded("routine wait", s.owner, [&] { ok = ready(w); });
        if (ok) resume(s);
    }
    if (!running_) sweep_routines();
}

void Engine::sweep_routines() {
    if (running_) return;
    auto first_dead =
        std::partition(routines_.begin(), routines_.end(), [](auto& s) { return !s->dead; });
    std::vector<std::unique_ptr<RoutineSlot>> dead;
    for (auto it = first_dead; it != routines_.end(); ++it) dead.push_back(std::move(*it));
    routines_.erase(first_dead, routines_.end());
    for (auto& s : dead)
        if (s->handle) s->handle.destroy();
}

// ---------------------------------------------------------------- web

void Engine::track_request(std::shared_ptr<platform::WebRequest> request) {
    requests_.push_back(std::move(request));
}

void Engine::poll_requests() {
    if (services_.web) services_.web->poll();
    for (auto& r : requests_) {
        if (!r->done) continue;
        nlohmann::json f = {{"url", r->url}, {"outcome", r->error.empty() ? "ok" : "error"}};
        if (r->error.empty()) {
            f["status"] = r->status;
        } else {
            f["error"] = r->error;
        }
        events_.emit("request", std::move(f));
    }
    std::erase_if(requests_, [](auto& r) { return r->done; });
}

}  // namespace engine
