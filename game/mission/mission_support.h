#pragma once
// Lookups of scene references for the mission components. The scene builder sets every
// reference; a missing one must not bring the run down, so it throws and the engine ends only
// the step that needed it, with one log line naming the field.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene_refs.h"

namespace mission {

using engine::need;
using engine::need_at;

/// The component `T` on `object` or, failing that, below it; throws naming `what` when there is
/// none. Vehicles keep their parts either on the root or on a child, depending on the model.
template <class T>
T& need_component(const engine::GameObject& object, const char* what) {
    if (T* c = object.get_component<T>()) return *c;
    if (T* c = object.get_component_in_children<T>()) return *c;
    throw std::logic_error(std::string(what) + " not found on " + object.path());
}

/// need_component that also says in `kept` the part found on `object` itself (null when it was
/// found below it). The object keeps its own answers (GameObject::get_component), so a part
/// asked for every frame costs no type search.
template <class T>
T& need_component(const engine::GameObject& object, const char* what, T*& kept) {
    kept = object.get_component<T>();
    return kept ? *kept : need_component<T>(object, what);
}

/// A float as the log lines of the game print it: at most 7 significant digits, the shortest
/// form ("0.15", "49.95", "-0.0011", "1E-05").
std::string number_text(float value);

}  // namespace mission
