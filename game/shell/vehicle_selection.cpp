#include "game/shell/vehicle_selection.h"

#include <algorithm>
#include <string>

#include "game/shell/level_selection.h"
#include "game/shell/progress_keys.h"
#include "game/shell/scene_refs.h"
#include "platform/engine/runtime.h"

using shell::need;
using shell::need_at;

namespace {
constexpr const char* kLevelSelectionScene = "Level_Selection";
// Only these can be bought; 0 is free and 10 (if a scene has it) is obtained some other way.
constexpr int kFirstBuyable = 1;
constexpr int kLastBuyable = 9;
constexpr float kInsufficientCashSeconds = 2.5f;

LevelSelection& level_screen() {
    return need(LevelSelection::instance, "LevelSelection.instance");
}
}  // namespace

bool VehicleSelection::is_owned(int index) {
    std::string key = progress_keys::vehicle_key(index);
    return !key.empty() && engine::Prefs::get_int(key, 0) == 1;
}

void VehicleSelection::when_created() {
    engine::Prefs::set_int(progress_keys::vehicle_key(0), 1);
}

void VehicleSelection::before_first_frame() {
    ins_vehicleselection = this;
    // A mission time-out leaves the listener muted.
    engine::AudioListener::set_volume(1);
    engine::Time::set_time_scale(1);
    engine::Application::set_sleep_timeout(-1);
    // The vehicle on show outlives the scene, so a new screen opens on it: model, card, price,
    // lock and the index Buy and Play use must never part. One the list no longer has (a scene
    // with fewer vehicles) gives way to vehicle 0.
    if (activeObjectIdx < 0 || static_cast<size_t>(activeObjectIdx) >= vehicleList.size())
        activeObjectIdx = 0;
    show_vehicle_on_show();
    // Already true for the first frame: a kept vehicle may be a locked one.
    isLocked = !is_owned(activeObjectIdx);
}

void VehicleSelection::every_frame() {
    need(Lock, "VehicleSelection.Lock").set_active(isLocked);
    need(BuyButton, "VehicleSelection.BuyButton").set_active(isLocked);
    need(playButton, "VehicleSelection.playButton").set_active(!isLocked);
    need(totalEarningTxt, "VehicleSelection.totalEarningTxt").text =
        "$ " + std::to_string(engine::Prefs::get_int(progress_keys::kTotalEarning, 0));
    // Computed last, so the next frame's badge and buttons show it; a purchase leaves
    // isLocked set for exactly one more frame.
    isLocked = !is_owned(activeObjectIdx);
}

void VehicleSelection::when_destroyed() {
    if (ins_vehicleselection == this) ins_vehicleselection = nullptr;
}

void VehicleSelection::NextVehicle() {
    int last = static_cast<int>(vehicleList.size()) - 1;
    vehicleindex = std::max(0, std::min(vehicleindex + 1, last));
    activeObjectIdx = vehicleindex;
    show_vehicle_on_show();
}

void VehicleSelection::PreviousVehicle() {
    vehicleindex = std::max(vehicleindex - 1, 0);
    activeObjectIdx = vehicleindex;
    show_vehicle_on_show();
}

void VehicleSelection::SelectVehicle(int index) {
    activeObjectIdx = index;
    shell::hide_all(Spawnablevehicle, "VehicleSelection.Spawnablevehicle");
    need_at(Spawnablevehicle, index, "VehicleSelection.Spawnablevehicle").set_active(true);
    level_screen().Levelselect();
}

void VehicleSelection::Play() {
    if (isLocked) {
        try_purchase();
        return;
    }
    // The mission drives the vehicle the player went on with.
    engine::Prefs::set_int(progress_keys::kSelectedCars, activeObjectIdx);
    need(LoadingPanel, "VehicleSelection.LoadingPanel").set_active(true);
    engine::SceneManager::load(kLevelSelectionScene);
}

void VehicleSelection::try_purchase() {
    const int idx = activeObjectIdx;
    // Tested in this order so an index outside 1 ... 9 never reads a price.
    if (idx >= kFirstBuyable && idx <= kLastBuyable) {
        const int price = vehiclesPrice.at(idx);
        const int coins = engine::Prefs::get_int(progress_keys::kTotalEarning, 0);
        const std::string key = progress_keys::vehicle_key(idx);
        if (coins >= price && engine::Prefs::get_int(key, 0) == 0) {
            // Coins and the bus are one transaction: never paid without the bus, or the bus
            // without the coins.
            engine::Prefs::write_together([&] {
                engine::Prefs::set_int(progress_keys::kTotalEarning,
                                       progress_keys::wrapping_add(coins, -price));
                engine::Prefs::set_int(key, 1);
            });
            isLocked = true;
            return;
        }
    }
    need(insuficientCash, "VehicleSelection.insuficientCash").set_active(true);
    invoke(&VehicleSelection::Wait, kInsufficientCashSeconds);
    need(level_screen().BusObj, "LevelSelection.BusObj").set_active(false);
}

void VehicleSelection::Wait() {
    need(insuficientCash, "VehicleSelection.insuficientCash").set_active(false);
    need(level_screen().BusObj, "LevelSelection.BusObj").set_active(true);
}

void VehicleSelection::show_vehicle_on_show() {
    const int idx = activeObjectIdx;
    shell::hide_all(Spawnablevehicle, "VehicleSelection.Spawnablevehicle");
    engine::GameObject& model = need_at(Spawnablevehicle, idx, "VehicleSelection.Spawnablevehicle");
    engine::GameObject& pose = need_at(PlayerPosition, idx, "VehicleSelection.PlayerPosition");
    model.set_position(pose.position());
    model.set_euler_angles(pose.euler_angles());
    model.set_active(true);
    shell::hide_all(Specifications, "VehicleSelection.Specifications");
    need_at(Specifications, idx, "VehicleSelection.Specifications").set_active(true);
    need(vehiclePrice, "VehicleSelection.vehiclePrice").text =
        "$" + std::to_string(vehiclesPrice.at(idx));
}
