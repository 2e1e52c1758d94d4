#pragma once
// The scene-reference lookups as the shell screens use them.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene_refs.h"

namespace shell {

using engine::need;
using engine::need_at;

/// Hides every object of a scene list.
inline void hide_all(const std::vector<engine::GameObject*>& list, const char* field) {
    for (engine::GameObject* o : list) need(o, field).set_active(false);
}

}  // namespace shell
