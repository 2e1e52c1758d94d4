#include "platform/engine/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace engine {

std::string Component::type_name() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Namespaces add nothing to a log line.
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

Engine& Component::engine() const {
    return object_->engine();
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && object_->active_;
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_->live_ || !object_->active_ || destroyed_) return;
    if (on && !shown_) {
        shown_ = true;
        engine().guarded("when_shown", this, [this] { when_shown(); });
    } else if (!on && shown_) {
        shown_ = false;
        engine().guarded("when_hidden", this, [this] { when_hidden(); });
    }
}

void Component::schedule(std::string key, std::function<void()> fn, float delay, float period) {
    engine().schedule(this, std::move(key), std::move(fn), delay, period);
}

void Component::cancel(const std::string& key) {
    engine().cancel(this, &key);
}

void Component::cancel_invoke() {
    engine().cancel(this, nullptr);
}

bool Component::has_pending(const std::string& key) const {
    return engine().has_pending(this, key);
}

RoutineHandle Component::start_routine(Routine routine) {
    return engine().start_routine(this, std::move(routine));
}

void Component::stop_routine(RoutineHandle handle) {
    engine().stop_routine(handle);
}

void Component::stop_all_routines() {
    engine().stop_routines(this);
}

}  // namespace engine
