/*
 * Connects a component to its engine: calls pass through the owning object to the engine, whose
 * queues hold delayed calls and routines under this component's pointer. The enabled flag, the
 * object's state and shown_ together decide when the show and hide steps run. object_ must be set
 * before anything here reaches for the engine.
 */
#include "platform/engine/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/engine_internals.h"
#include "platform/engine/game_object.h"

namespace engine {

std::string Component::type_name() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler returns malloc'd memory, hence std::free as the deleter; on failure the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Namespaces add nothing to a log line.
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Component::every_frame() {
    lacks_ |= kLacksEveryFrame;
}

void Component::on_gui() {
    lacks_ |= kLacksOnGui;
}

Engine& Component::engine() const {
    return object_->engine();
}

platform::Services& Component::services() const {
    return engine().services();
}

Input& Component::input() const {
    return engine().input();
}

void Component::keep_alive(GameObject& root) const {
    engine().keep_alive(root);
}

GameObject& Component::instantiate(const Template& tmpl, const Vec3& position, const Vec3& euler,
                                   GameObject* parent, std::string name) const {
    return engine().instantiate(tmpl, position, euler, parent, std::move(name));
}

void Component::guarded(const char* step, const std::function<void()>& fn) const {
    engine().guarded(step, this, fn);
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && object_->active_;
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On a hidden or not yet live object only the flag changes, and no step runs.
    if (!object_->live_ || !object_->active_ || destroyed_) return;
    if (on && !shown_) {
        // Set before the step runs, so a when_shown that disables its own component gets the
        // matching when_hidden at once.
        shown_ = true;
        engine().guarded("when_shown", this, [this] { when_shown(); });
    } else if (!on && shown_) {
        shown_ = false;
        engine().guarded("when_hidden", this, [this] { when_hidden(); });
    }
}

void Component::schedule(std::string key, std::function<void()> fn, float delay, float period) {
    Engine& e = engine();
    // The queue adds the delay to the current game time: at 10 s, a delay of 2.5 falls due at
    // 12.5.
    e.internals().calls.schedule(this, std::move(key), std::move(fn), e.time(), delay, period);
}

void Component::cancel(const std::string& key) {
    engine().internals().calls.cancel(this, &key);
}

void Component::cancel_invoke() {
    // A null key matches every call of this owner.
    engine().internals().calls.cancel(this, nullptr);
}

bool Component::has_pending(const std::string& key) const {
    return engine().internals().calls.has_pending(this, key);
}

RoutineHandle Component::start_routine(Routine routine) {
    if (!routine) return {};
    // enabled_ is not checked, so a disabled component on an active object can still start a
    // routine.
    if (destroyed_ || !object_->active_) {
        // As on the phone's engine: a routine cannot start on a hidden object.
        engine().log("Coroutine couldn't be started because the game object '" + object_->name() +
                     "' is inactive!");
        return {};
    }
    return engine().internals().routines.start(this, std::move(routine));
}

void Component::stop_routine(RoutineHandle handle) {
    engine().internals().routines.stop(handle);
}

void Component::stop_all_routines() {
    engine().internals().routines.stop_owned_by(this);
}

}  // namespace engine
