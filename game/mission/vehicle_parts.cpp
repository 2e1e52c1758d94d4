/*
 * Finds one physics or driving component on an object, or below it, and reads or changes a single
 * aspect of it. The functions hold no state of their own, and a failed lookup throws before
 * anything is changed.
 */
#include "game/mission/vehicle_parts.h"

#include "game/mission/mission_support.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/drive_controller.h"
#include "platform/vehicles/follow_camera.h"

namespace mission {

void set_body_awake(engine::GameObject& vehicle, bool awake) {
    auto& body = need_component<physics::RigidBody>(vehicle, "RigidBody");
    if (awake) {
        body.wake_up();
    } else {
        body.sleep();
    }
}

void set_input_gate(engine::GameObject& vehicle, bool open) {
    need_component<vehicles::DriveController>(vehicle, "DriveController").input_gate_open = open;
}

void set_camera_follow(engine::GameObject& camera, bool on) {
    need_component<vehicles::FollowCamera>(camera, "FollowCamera").set_enabled(on);
}

void follow_with_camera(engine::GameObject& camera, engine::GameObject& vehicle) {
    need_component<vehicles::FollowCamera>(camera, "FollowCamera").target = &vehicle;
}

void disable_ai_driver(engine::GameObject& car) {
    need_component<vehicles::AIDriver>(car, "AIDriver").set_enabled(false);
}

DriveReading read_drive(engine::GameObject& vehicle, const vehicles::DriveController*& kept) {
    // The lookup overwrites kept on every call, so a pointer left from another vehicle does no
    // harm. It comes back null when the controller sits on a child, and the next call then
    // searches again.
    const auto& drive =
        need_component<const vehicles::DriveController>(vehicle, "DriveController", kept);
    // The order must match the fields of DriveReading: the first three are all floats, so a swap
    // would compile unnoticed.
    return {drive.speed(), drive.max_speed, drive.applied_throttle(), drive.input_gate_open};
}

void set_engine_running(engine::GameObject& car, bool running) {
    need_component<vehicles::DriveController>(car, "DriveController").engine_running = running;
}

void set_drag(engine::GameObject& car, float drag) {
    need_component<physics::RigidBody>(car, "RigidBody").set_drag(drag);
}

}  // namespace mission
