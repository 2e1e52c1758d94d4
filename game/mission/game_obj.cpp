/*
 * Sizes the playable scene by the shortest of its parallel lists, and publishes itself as G_INS
 * from its first frame until it is destroyed.
 */
#include "game/mission/game_obj.h"

#include <algorithm>

int GameObj::level_count() const {
    size_t n = std::min({Vehicle_Spawn_P1.size(), Vehicle_Spawn_P2.size(), Vehicle_Spawn_P3.size(),
                         Camera_Spawn_P1.size(), Camera_Spawn_P2.size(), Pick_Collider.size(),
                         Drop_Collider.size(), Pick_Boys.size(), Drop_Boys.size()});
    return static_cast<int>(n);
}

int GameObj::vehicle_count() const {
    return static_cast<int>(std::min(Vehicles.size(), Doors.size()));
}

void GameObj::before_first_frame() {
    G_INS = this;
}

void GameObj::when_destroyed() {
    // A registry that has meanwhile replaced this one stays published.
    if (G_INS == this) G_INS = nullptr;
}
