/*
 * Passes every trigger-stay, trigger-exit and collision-enter event on to the linked `gameplay`
 * with the other object unchanged; the link is checked at each event and no state is kept.
 */
#include "game/mission/vehicle_contact_relay.h"

#include "game/mission/gameplay.h"
#include "game/mission/mission_support.h"

void VehicleContactRelay::on_trigger_stay(engine::GameObject& other) {
    mission::need(gameplay, "VehicleContactRelay.gameplay").on_trigger_stay(other);
}

void VehicleContactRelay::on_trigger_exit(engine::GameObject& other) {
    mission::need(gameplay, "VehicleContactRelay.gameplay").on_trigger_exit(other);
}

void VehicleContactRelay::on_collision_enter(engine::GameObject& other) {
    mission::need(gameplay, "VehicleContactRelay.gameplay").on_collision_enter(other);
}
