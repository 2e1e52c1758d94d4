#pragma once
// A component's handle on another component of its own object, found once instead of by a type
// search on every use. Components are added at the end and leave only with their object, so the
// first one of a type stays the first while it lives; until there is one, every use searches.
#include "platform/engine/game_object.h"

namespace engine {

template <class T>
class ComponentRef {
  public:
    /// What `object.get_component<T>()` gives.
    T* get(const GameObject& object) const {
        if (!found_ || found_->is_destroyed()) found_ = object.get_component<T>();
        return found_;
    }

  private:
    mutable T* found_ = nullptr;
};

}  // namespace engine
