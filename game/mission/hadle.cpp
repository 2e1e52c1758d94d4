/*
 * Switches on the parent's Animator when something tagged "Body" enters the zone. Nothing here
 * switches it off again, and a missing parent or Animator throws.
 */
#include "game/mission/hadle.h"

#include "game/mission/mission_support.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

void Hadle::on_trigger_enter(engine::GameObject& other) {
    if (other.tag() != "Body") return;
    engine::Debug::Log("trigger");
    engine::GameObject& parent = mission::need(object().parent(), "Hadle parent");
    mission::need(parent.get_component<engine::Animator>(), "Hadle parent's Animator")
        .set_enabled(true);
    engine::Debug::Log("trigger");
}
