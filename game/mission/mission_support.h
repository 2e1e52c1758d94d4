#pragma once
// Lookups of scene references for the mission components. The scene builder sets every
// reference; a missing one must not bring the run down, so it throws and the engine ends only
// the step that needed it, with one log line naming the field.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

namespace mission {

/// `*ref`, or throws std::logic_error naming `field` ("GameObj.Fail_Panel") when unset.
template <class T>
T& need(T* ref, const char* field) {
    if (!ref) throw std::logic_error(std::string(field) + " is not set");
    return *ref;
}

/// Entry `index` of a scene list; throws naming `field` when there is no such entry or it is
/// unset.
template <class T>
T& need_at(const std::vector<T*>& list, int index, const char* field) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw std::out_of_range(std::string(field) + " has no entry " + std::to_string(index));
    return need(list[static_cast<size_t>(index)], field);
}

/// The component `T` on `object` or, failing that, below it; throws naming `what` when there is
/// none. Vehicles keep their parts either on the root or on a child, depending on the model.
template <class T>
T& need_component(const engine::GameObject& object, const char* what) {
    if (T* c = object.get_component<T>()) return *c;
    if (T* c = object.get_component_in_children<T>()) return *c;
    throw std::logic_error(std::string(what) + " not found on " + object.path());
}

/// A float as the log lines of the game print it: at most 7 significant digits, the shortest
/// form ("0.15", "49.95", "-0.0011", "1E-05").
std::string number_text(float value);

}  // namespace mission
