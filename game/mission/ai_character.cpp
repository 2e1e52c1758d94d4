#include "game/mission/ai_character.h"

#include "game/mission/mission_support.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

void Ai_Character::before_first_frame() {
    walk_step();
}

// Stepping only once would leave every pedestrian standing after one frame's
// stride; the town's walkers keep going round their waypoints.
// A walker without waypoints was reported by its first step; it is not repeated each frame.
void Ai_Character::every_frame() {
    if (!Waypoints.empty()) walk_step();
}

void Ai_Character::walk_step() {
    engine::GameObject& target = mission::need_at(Waypoints, num, "Ai_Character.Waypoints");
    float dist = engine::distance(object().position(), target.position());
    if (!go) return;
    if (dist > MinDist) {
        object().look_at(target.position());
        object().set_position(object().position() +
                              object().forward() * (Speed_01 * engine::Time::delta_time()));
        return;
    }
    int count = static_cast<int>(Waypoints.size());
    if (rand) {
        num = std::uniform_int_distribution<int>(0, count - 1)(random_);
    } else {
        num = num + 1 < count ? num + 1 : 0;
    }
}
