#pragma once
// One shape of the world as the art sees it in a frame: where it is, how big,
// and which sprite the table gave it.
#include "frontend/sprite_table.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
class WorldShape;
}  // namespace engine

namespace frontend {

/// A shape of the current frame, posed in the world.
struct WorldItem {
    const engine::GameObject* object = nullptr;
    const engine::WorldShape* shape = nullptr;
    SpriteKind kind = SpriteKind::Flat;
    engine::Vec3 pos;
    float yaw = 0;         ///< degrees, the object's facing
    float hw = 0, hl = 0;  ///< half the width (x) and length (z), world units
    int number = -1;       ///< which drawing of its kind, as the scene numbered it
};

}  // namespace frontend
