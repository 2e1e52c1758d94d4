/*
 * Passes a building contact on to Gameplay::take_hit unless it falls within the recovery time that
 * the last counted hit started.
 */
#include "game/mission/building_crash.h"

#include "game/mission/gameplay.h"
#include "game/mission/mission_support.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

void BuildingCrash::on_collision_enter(engine::GameObject& other) {
    if (other.tag() != kTag) return;
    const double now = engine::Time::time();
    // An ignored contact does not restart the wait, so with 1.5 s a long scrape still costs a hit
    // about every 1.5 s.
    if (now - last_hit_at_ < recover_seconds) return;
    last_hit_at_ = now;
    mission::need(gameplay, "BuildingCrash.gameplay").take_hit();
}
