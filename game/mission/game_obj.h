#pragma once
// The mission scene's registry: every object a mission touches, set by the scene builder. The
// per-level lists are parallel (entry n of each belongs to level n); the per-vehicle lists are
// parallel with the vehicle order of the selection screen.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class GameObj : public engine::Component {
  public:
    /// The registry of the running mission scene; set before its first frame, cleared when it
    /// goes.
    static inline GameObj* G_INS = nullptr;

    /// Coin balance on the success panel.
    engine::Text* ShowCashCoins = nullptr;
    /// Door-opening sound; showing it plays the sound.
    engine::GameObject* Open_Door = nullptr;
    /// Door-closing sound; showing it plays the sound.
    engine::GameObject* Close_Door = nullptr;
    /// Mission statement banner, shown while the mission starts.
    engine::GameObject* Mission_State = nullptr;
    /// Mission-complete sound.
    engine::GameObject* Complete_Sound = nullptr;
    /// Map marker; its first child is the pick-up marker.
    engine::GameObject* Map_Marker = nullptr;
    /// The bay's fill ring; fill amount 0 .. 1 is the parking progress.
    engine::Image* Parking_Img = nullptr;
    /// Each vehicle's door object, whose animator opens and closes the doors.
    std::vector<engine::GameObject*> Doors;
    /// The follow camera, carrying the car-camera component.
    engine::GameObject* Bus_Camera_Follow = nullptr;
    /// On-screen driving controls.
    engine::GameObject* Drive_Canvas = nullptr;
    /// The success panel.
    engine::GameObject* Sucess_PanelSucess_Panel = nullptr;
    /// The next-mission button of the success panel; hidden after the last level. May be null.
    engine::GameObject* Next_Mission_Button = nullptr;
    /// The failure panel.
    engine::GameObject* Fail_Panel = nullptr;
    /// The time-out panel.
    engine::GameObject* TimeOut_Panel = nullptr;
    /// The damage meter; range and start value come from the scene.
    engine::Slider* ParkingSlider = nullptr;
    /// Fill accumulator of the bay being parked in.
    float x = 0;
    /// Copy of `x` that the ring's fill amount is computed from.
    float Y = 0;
    /// The drivable vehicles, all hidden at scene start.
    std::vector<engine::GameObject*> Vehicles;
    /// Per level: where the vehicle starts (position and Euler angles are read).
    std::vector<engine::GameObject*> Vehicle_Spawn_P1;
    /// Per level: the vehicle's pose in the pick-up bay.
    std::vector<engine::GameObject*> Vehicle_Spawn_P2;
    /// Per level: the vehicle's pose in the drop-off bay.
    std::vector<engine::GameObject*> Vehicle_Spawn_P3;
    /// Per level: the camera's pose while passengers board.
    std::vector<engine::GameObject*> Camera_Spawn_P1;
    /// Per level: the camera's pose while passengers leave.
    std::vector<engine::GameObject*> Camera_Spawn_P2;
    /// Per level: the pick-up bay zone, tagged "Pick", hidden at scene start.
    std::vector<engine::GameObject*> Pick_Collider;
    /// Per level: the drop-off bay zone, tagged "Drop", hidden at scene start.
    std::vector<engine::GameObject*> Drop_Collider;
    /// Per level: the passengers boarding at the pick-up stop.
    std::vector<engine::GameObject*> Pick_Boys;
    /// Per level: the passengers leaving at the drop-off stop.
    std::vector<engine::GameObject*> Drop_Boys;

    /// Levels the scene can play: the length of the shortest per-level list, so that every
    /// level counted has an entry in each of them.
    int level_count() const;
    /// Vehicles the scene can drive: those with both a vehicle and a door entry.
    int vehicle_count() const;

    /// Becomes `G_INS`.
    void before_first_frame() override;
    /// Clears `G_INS` when it is this registry.
    void when_destroyed() override;

  private:
    static inline engine::RunStateReset reset_{[] { G_INS = nullptr; }};
};
