/*
 * Passes one vehicle's trigger and collision events to the mission controller, holding back stays
 * in a bay zone until the vehicle's footprint fits. Each bay stay is tested by inside(), and
 * in_bay_ remembers whether the last one passed. Other zones and collisions go straight through.
 */
#include "game/mission/vehicle_contact_relay.h"

#include <cmath>

#include "game/mission/gameplay.h"
#include "game/mission/mission_support.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace {

bool is_bay(const engine::GameObject& o) {
    return o.tag() == "Pick" || o.tag() == "Drop";
}

}  // namespace

bool VehicleContactRelay::inside(const engine::GameObject& zone) const {
    const auto* box = zone.get_component<physics::BoxCollider>();
    if (!box) return true;
    const engine::Vec3 half_zone = box->size() * 0.5f;
    const auto* own = object().get_component<physics::BoxCollider>();
    const engine::Vec3 half = own ? own->size() * 0.5f : engine::Vec3{};
    const float yaw = object().euler_angles().y;
    const float zone_yaw = zone.euler_angles().y;
    const engine::Vec3 centre = zone.position() + engine::rotate_yaw(box->offset(), zone_yaw);
    // Each corner is turned into the zone's own axes, so the test holds for a bay at any yaw;
    // height is not compared. A corner exactly on the edge still counts as inside.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            engine::Vec3 corner =
                object().position() + engine::rotate_yaw({sx * half.x, 0, sz * half.z}, yaw);
            engine::Vec3 local = engine::rotate_yaw(corner - centre, -zone_yaw);
            if (std::fabs(local.x) > half_zone.x || std::fabs(local.z) > half_zone.z) return false;
        }
    return true;
}

void VehicleContactRelay::on_trigger_stay(engine::GameObject& other) {
    Gameplay& mission = mission::need(gameplay, "VehicleContactRelay.gameplay");
    if (is_bay(other)) {
        if (!inside(other)) {
            // Only the first stay after poking out sends an exit; with in_bay_ cleared, later
            // partial stays send nothing.
            if (in_bay_) mission.on_trigger_exit(other);
            in_bay_ = false;
            return;
        }
        in_bay_ = true;
    }
    mission.on_trigger_stay(other);
}

void VehicleContactRelay::on_trigger_exit(engine::GameObject& other) {
    if (is_bay(other)) in_bay_ = false;
    mission::need(gameplay, "VehicleContactRelay.gameplay").on_trigger_exit(other);
}

void VehicleContactRelay::on_collision_enter(engine::GameObject& other) {
    mission::need(gameplay, "VehicleContactRelay.gameplay").on_collision_enter(other);
}
