#pragma once
// Scene references are set by the scene builders. A missing one must not crash the run: it
// throws, so the engine ends only the step that needed it and logs one line naming the field.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

namespace shell {

/// `*ref`, or throws std::logic_error naming `field` ("VehicleSelection.Lock") when unset.
template <class T>
T& need(T* ref, const char* field) {
    if (!ref) throw std::logic_error(std::string(field) + " is not set");
    return *ref;
}

/// Entry `index` of a scene list, throwing std::out_of_range / std::logic_error naming `field`
/// when the list has no such entry or the entry is unset.
template <class T>
T& need_at(const std::vector<T*>& list, int index, const char* field) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw std::out_of_range(std::string(field) + " has no entry " + std::to_string(index));
    return need(list[index], field);
}

/// Hides every object of a scene list.
inline void hide_all(const std::vector<engine::GameObject*>& list, const char* field) {
    for (engine::GameObject* o : list) need(o, field).set_active(false);
}

}  // namespace shell
