#pragma once
// The selection scene as the game builds it: a vehicle stand and a level grid sharing one scene,
// with enough vehicles to reach the unbuyable index 10.
#include <string>
#include <vector>

#include "game/shell/level_selection.h"
#include "game/shell/vehicle_selection.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {

struct SelectionScene {
    static constexpr int kVehicles = 11;
    static constexpr int kLevels = 5;
    /// Vehicle i costs i * 100 coins.
    static int price(int vehicle) { return vehicle * 100; }
    /// Display pose of vehicle i.
    static engine::Vec3 pose_position(int i) { return {2.0f * i, 0, 5}; }
    static engine::Vec3 pose_euler(int i) { return {0, 30.0f * i, 0}; }

    /// Without it the scene holds only the level grid.
    bool with_vehicles = true;
    LevelSelection* levels = nullptr;
    VehicleSelection* vehicles = nullptr;

    /// Fills `s`; the pointers above then point into it.
    void build(engine::Scene& s) {
        engine::GameObject& root = s.create("Level_Selection");

        engine::GameObject& grid = root.create_child("Levels");
        levels = &grid.add_component<LevelSelection>();
        levels->Penal_playerSelection = &ShellTest::panel(grid, "PlayerPanel", true);
        levels->penal_levelselection = &ShellTest::panel(grid, "LevelPanel");
        levels->BusObj = &ShellTest::panel(grid, "BusObj", true);
        levels->loadingScreen = &ShellTest::panel(grid, "Loading");
        for (int i = 0; i < kLevels; ++i) {
            engine::GameObject& holder = grid.create_child("Level" + std::to_string(i));
            holder.create_child("Button");
            holder.create_child("Locked");
            ShellTest::panel(holder, "Open");
            levels->levelsHolder.push_back(&holder);
            levels->ButtonHolderImage.push_back(
                &ShellTest::panel(grid, "Frame" + std::to_string(i)));
            LevelSelection* screen = levels;
            ShellTest::button(holder, "Start", [screen, i] { screen->StartGame(i); });
        }

        if (!with_vehicles) return;
        engine::GameObject& stand = root.create_child("Vehicles");
        VehicleSelection* vs = vehicles = &stand.add_component<VehicleSelection>();
        vs->totalEarningTxt = &stand.create_child("Balance").add_component<engine::Text>();
        vs->vehiclePrice = &stand.create_child("Price").add_component<engine::Text>();
        vs->playButton = &ShellTest::button(stand, "Play", [vs] { vs->Play(); });
        vs->BuyButton = &ShellTest::button(stand, "Buy", [vs] { vs->try_purchase(); });
        vs->Lock = &ShellTest::panel(stand, "Lock", true);
        vs->LoadingPanel = &ShellTest::panel(stand, "Loading");
        vs->insuficientCash = &ShellTest::panel(stand, "NoCash");
        ShellTest::button(stand, "Next", [vs] { vs->NextVehicle(); });
        ShellTest::button(stand, "Previous", [vs] { vs->PreviousVehicle(); });
        for (int i = 0; i < kVehicles; ++i) {
            std::string n = std::to_string(i);
            vs->vehicleList.push_back(&ShellTest::panel(stand, "Entry" + n));
            vs->Spawnablevehicle.push_back(&ShellTest::panel(stand, "Model" + n));
            engine::GameObject& pose = stand.create_child("Pose" + n);
            pose.set_position(pose_position(i));
            pose.set_euler_angles(pose_euler(i));
            vs->PlayerPosition.push_back(&pose);
            vs->Specifications.push_back(&ShellTest::panel(stand, "Card" + n));
            vs->vehiclesPrice.push_back(price(i));
        }
    }
};

/// The selection scene registered beside a stand-in mission scene, opened on demand.
class SelectionSceneTest : public ShellTest {
  protected:
    SelectionSceneTest() {
        scene(kLevelSelection, "Level_Selection", [this](engine::Scene& s) { screen.build(s); });
        scene(kGameplay, "Gameplay", [](engine::Scene& s) { s.create("Mission"); });
    }
    /// A fresh selection screen after its first frame.
    void open_screen() {
        engine.load_scene("Level_Selection");
        frames(2);
    }

    SelectionScene screen;
};

}  // namespace shell_test
