#pragma once
// The few things the mission asks of the car-physics package, in one place: the mission code
// speaks of a vehicle, a camera or a traffic car, and this finds the part that does it (on the
// object itself or below it). A missing part throws naming it, so only that step is lost.
namespace engine {
class GameObject;
}
namespace vehicles {
class DriveController;
}

namespace mission {

/// What the bus's sounds follow of its drive.
struct DriveReading {
    float speed = 0;      ///< along its facing, units/s (negative backing up)
    float max_speed = 1;  ///< top speed forward, units/s
    float throttle = 0;   ///< the throttle the last step used, 0..1
    bool gate_open = true;
};

/// Wakes (true) or puts to sleep (false) the vehicle's rigid body.
void set_body_awake(engine::GameObject& vehicle, bool awake);
/// Opens (true) or closes (false) the drive controller's gate for the player's input.
void set_input_gate(engine::GameObject& vehicle, bool open);
/// Enables or disables the car-camera component of the follow camera.
void set_camera_follow(engine::GameObject& camera, bool on);
/// Points the follow camera's car-camera component at `vehicle`.
void follow_with_camera(engine::GameObject& camera, engine::GameObject& vehicle);
/// Switches the car's AI driver off.
void disable_ai_driver(engine::GameObject& car);
/// Sets the drive controller's engine-running flag.
void set_engine_running(engine::GameObject& car, bool running);
/// The vehicle's drive as it is now. `kept`: the controller as last found, for a reading taken
/// every frame (see need_component).
DriveReading read_drive(engine::GameObject& vehicle, const vehicles::DriveController*& kept);
/// Sets the linear drag of the car's rigid body.
void set_drag(engine::GameObject& car, float drag);

}  // namespace mission
