#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/run_state.h"
#include "platform/engine/ui.h"

/// The vehicle stand: steps through the vehicles, shows price, card and ownership, buys a vehicle
/// with coins or goes on to the level selection scene with an owned one.
///
/// The lock badge, buy and play buttons of a frame show the lock state computed in the frame
/// before; the per-vehicle lists are parallel and as long as `vehicleList`.
class VehicleSelection : public engine::Component {
  public:
    /// The vehicle screen that started last, or nullptr.
    static inline VehicleSelection* ins_vehicleselection = nullptr;
    /// Zero-based index of the vehicle on show; survives scene loads within a run.
    static inline int activeObjectIdx = 0;

    /// Stepping position of NextVehicle / PreviousVehicle; 0 with each new screen.
    int vehicleindex = 0;
    /// The vehicle on show is not owned.
    bool isLocked = false;
    /// Coin balance label ("$ " + balance).
    engine::Text* totalEarningTxt = nullptr;
    /// Price label of the vehicle on show ("$" + price).
    engine::Text* vehiclePrice = nullptr;
    /// Shown while the vehicle on show is owned.
    engine::GameObject* playButton = nullptr;
    /// Lock badge, shown while not owned.
    engine::GameObject* Lock = nullptr;
    /// Buy button, shown while not owned.
    engine::GameObject* BuyButton = nullptr;
    /// Loading screen shown before the level selection scene loads.
    engine::GameObject* LoadingPanel = nullptr;
    /// The not-enough-coins message.
    engine::GameObject* insuficientCash = nullptr;
    /// One entry per vehicle; its length is the number of vehicles.
    std::vector<engine::GameObject*> vehicleList;
    /// Display model of each vehicle.
    std::vector<engine::GameObject*> Spawnablevehicle;
    /// Display pose (world position and rotation) of each model.
    std::vector<engine::GameObject*> PlayerPosition;
    /// The details card of each vehicle (seats, speed, engine).
    std::vector<engine::GameObject*> Specifications;
    /// Price in coins of each vehicle.
    std::vector<int> vehiclesPrice;

    /// Vehicle 0 is always owned: writes "Vehicle1" = 1.
    void when_created() override;
    /// Becomes ins_vehicleselection; restores volume and time scale; keeps the screen awake;
    /// shows the vehicle on show (activeObjectIdx, or 0 when the list lacks it) with its card,
    /// price and lock state. vehicleindex stays 0, so the first step goes from vehicle 0.
    void before_first_frame() override;
    /// Shows badge and buttons for the previous frame's lock state, the balance, then
    /// recomputes the lock state.
    void every_frame() override;
    /// Clears ins_vehicleselection when it is this one.
    void when_destroyed() override;

    /// Steps to the next vehicle, staying on the last one.
    void NextVehicle();
    /// Steps to the previous vehicle, staying on vehicle 0.
    void PreviousVehicle();
    /// Shows vehicle `index` (vehicleindex unchanged) and switches to the level panel.
    void SelectVehicle(int index);
    /// Locked vehicle: the purchase attempt. Owned vehicle: stores it as "Selected_Cars",
    /// shows the loading panel and loads "Level_Selection".
    void Play();
    /// Buy button: buys the vehicle on show if it is one of 1 ... 9, not owned and
    /// affordable; otherwise shows the not-enough-coins message for 2.5 s. Never loads a scene.
    void try_purchase();
    /// Ends the not-enough-coins message and brings the vehicle display back.
    void Wait();

    /// Whether vehicle list index `index` is owned ("Vehicle" + (index + 1) holds 1).
    static bool is_owned(int index);

  private:
    void show_vehicle_on_show();

    static inline engine::RunStateReset reset_{[] {
        ins_vehicleselection = nullptr;
        activeObjectIdx = 0;
    }};
};
