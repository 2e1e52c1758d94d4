#pragma once
// The mission controller. A mission: drive to the level's pick-up bay, stay in it until the
// ring is full, wait while the passengers board, drive to the drop-off bay, fill the ring
// again, wait while they leave, win. Traffic collisions drain the damage meter; an empty meter
// loses the mission. Every wait is a delayed call in game time, so a pause or a result panel
// (time scale 0) holds the mission where it is.
//
// It needs the player vehicle's contact events: either it sits on an object that receives them,
// or a VehicleContactRelay on each vehicle forwards them here. Never both: every stay would then
// count twice and the ring would fill in half the time.
#include "platform/engine/component.h"

class GameObj;

class Gameplay : public engine::Component {
  public:
    /// The object carrying the scene's GameObj registry.
    engine::GameObject* Game_Manager = nullptr;
    /// Zero-based level of this mission, from "Selected_Level" (kept inside the scene's levels).
    int Level_Index = 0;
    /// Zero-based vehicle of this mission, from "Selected_Cars" (kept inside the scene's
    /// vehicles).
    int Vehicle_index = 0;

    /// Mission start: game time and sound on, the level's vehicle at its start pose, the
    /// pick-up bay shown.
    void before_first_frame() override;
    /// A stay in a bay zone ("Pick" or "Drop") fills the ring; a full ring parks the bus.
    void on_trigger_stay(engine::GameObject& other) override;
    /// Leaving a bay zone empties the ring.
    void on_trigger_exit(engine::GameObject& other) override;
    /// A hit by traffic ("TrafficCar") drains the damage meter by 0.5; exactly 0 fails.
    void on_collision_enter(engine::GameObject& other) override;
    /// One hit on the damage meter: 0.5 less, and the failure panel when it reads exactly 0.
    void take_hit();

    /// One fill step of the ring: it reads 0.15 more each stay step, times the step length.
    void increase_Slider_Value();
    /// Empties the ring and hides it.
    void Reset_Parking();
    /// Parks the bus in the pick-up bay and lets the passengers board.
    void Pick_People();
    /// 9 s after the pick-up: driving again, toward the drop-off bay.
    void After_Pick_Passengers();
    /// Parks the bus in the drop-off bay and lets the passengers leave; success 9 s later.
    void Drop_Passengers();
    /// The mission is won: panel, 500 coins, 10 s more on the timer, next level opened when the
    /// highest open one was won; the game freezes 2 s later.
    void Success();
    /// Hides the mission statement banner.
    void Mission_Statement();
    /// Silences both door sounds.
    void Doors_Sounds();
    /// Plays the door-closing sound.
    void Close_Door();
    /// Freezes the game (time scale 0).
    void timeScale_Late();

    /// For the scene's controls: shows the success panel, freezes, asks for the "gp" ad.
    void Sucess();
    /// For the scene's controls: shows the failure panel, freezes, asks for the "gp" ad.
    void Fail();
    /// For the scene's controls: shows the time-out panel, freezes, asks for the "gp" ad.
    void TimeOut();

    /// Whether this mission plays the scene's last level (its success offers no next mission).
    bool is_last_level() const;

  private:
    GameObj& registry() const;
    void choose_level_and_vehicle(const GameObj& registry);
    void show_result_panel(engine::GameObject* panel, const char* field);
    void hide_next_mission_after_last_level(const GameObj& registry);

    int level_count_ = 0;
};
