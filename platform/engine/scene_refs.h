#pragma once
// Scene references are set by the scene builders. A missing one must not bring
// the run down: the lookup throws, so the engine ends only the step that needed
// it and logs one line naming the field.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine {

/// `*ref`, or throws std::logic_error naming `field` ("GameObj.Fail_Panel") when unset.
template <class T>
T& need(T* ref, const char* field) {
    if (!ref) throw std::logic_error(std::string(field) + " is not set");
    return *ref;
}

/// Entry `index` of a scene list; throws naming `field` when there is no such entry or it is unset.
template <class T>
T& need_at(const std::vector<T*>& list, int index, const char* field) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw std::out_of_range(std::string(field) + " has no entry " + std::to_string(index));
    return need(list[static_cast<size_t>(index)], field);
}

}  // namespace engine
