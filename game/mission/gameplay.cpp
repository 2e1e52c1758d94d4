/*
 * Runs one mission from its start to its result. The stored level and vehicle are brought into
 * range first, since they index the lists of the GameObj registry that the steps share. Staying in
 * a bay's trigger fills the parking ring; a full ring holds the bus for the passengers and
 * schedules what follows with invoke. Boarding ends by opening the drop-off bay, and alighting
 * ends in Success, which pays the coins and may open a level. Hits lower a damage meter instead,
 * and an empty one shows the failure panel and freezes the game.
 */
#include "game/mission/gameplay.h"

#include <string>

#include "ads/mediation/ad_calling_helper.h"
#include "game/mission/coin_count_up.h"
#include "game/mission/game_obj.h"
#include "game/mission/mission_support.h"
#include "game/mission/time_count_down.h"
#include "game/mission/vehicle_parts.h"
#include "game/shell/progress_keys.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"

namespace {

constexpr const char* kPickTag = "Pick";
constexpr const char* kDropTag = "Drop";
constexpr const char* kTrafficTag = "TrafficCar";

// Added once per stay step, while the ring shows the sum times the step length. At a steady step
// the ring therefore fills in about 1 / 0.15 = 6.7 s whatever the step: 334 steps of 0.02 s or 667
// of 0.01 s.
constexpr float kFillPerStay = 0.15f;
constexpr float kDamagePerHit = 0.5f;
constexpr float kMissionStatementSeconds = 9;
constexpr float kBoardingSeconds = 9;
constexpr float kAlightingSeconds = 9;
constexpr float kDoorSoundsOffSeconds = 3;
// Must stay between kDoorSoundsOffSeconds, when Doors_Sounds hides both door sounds, and
// kBoardingSeconds, when the bus may drive again: 3 < 8 < 9.
constexpr float kDoorClosesAfterPickSeconds = 8;
constexpr float kDoorClosesAfterDropSeconds = 7.5f;
constexpr float kFreezeAfterSuccessSeconds = 2;
constexpr int kSuccessCoins = 500;
// Has to exceed kFreezeAfterSuccessSeconds: a win with 1 s left then has 11 s, of which 2 pass
// before the freeze.
constexpr float kSuccessBonusSeconds = 10;

void snap(engine::GameObject& what, const engine::GameObject& pose) {
    what.set_position(pose.position());
    what.set_euler_angles(pose.euler_angles());
}

engine::Animator& door_animator(const GameObj& g, int vehicle) {
    return mission::need_component<engine::Animator>(
        mission::need_at(g.Doors, vehicle, "GameObj.Doors"), "Door Animator");
}

engine::GameObject& vehicle_of(const GameObj& g, int vehicle) {
    return mission::need_at(g.Vehicles, vehicle, "GameObj.Vehicles");
}

engine::Image& ring_of(const GameObj& g) {
    return mission::need(g.Parking_Img, "GameObj.Parking_Img");
}

engine::GameObject& camera_of(const GameObj& g) {
    return mission::need(g.Bus_Camera_Follow, "GameObj.Bus_Camera_Follow");
}

}  // namespace

// Looked up on Game_Manager at each call, so it does not depend on GameObj::G_INS being set.
GameObj& Gameplay::registry() const {
    engine::GameObject& manager = mission::need(Game_Manager, "Gameplay.Game_Manager");
    return mission::need(manager.get_component<GameObj>(), "GameObj on Gameplay.Game_Manager");
}

// False while level_count_ is 0, which is the case until choose_level_and_vehicle has run and also
// when one of the per-level lists is empty.
bool Gameplay::is_last_level() const {
    return level_count_ > 0 && Level_Index == level_count_ - 1;
}

// ---------------------------------------------------------------- mission start

void Gameplay::before_first_frame() {
    engine::AudioListener::set_pause(false);
    // A time-out silences the listener, and that setting outlives the scene: without this a
    // restarted mission would stay mute until the vehicle selection screen had been shown.
    engine::AudioListener::set_volume(1);
    // The result steps leave the time scale at 0, so a mission started after one of them has to
    // set the game running again.
    engine::Time::set_time_scale(1);

    GameObj& g = registry();
    Level_Index = engine::Prefs::get_int(progress_keys::kSelectedLevel, 0);
    Vehicle_index = engine::Prefs::get_int(progress_keys::kSelectedCars, 0);
    // Has to come before the first use of either index on a registry list.
    choose_level_and_vehicle(g);
    engine::Debug::Log("Selected_Cars" + std::to_string(Vehicle_index));

    invoke(&Gameplay::Mission_Statement, kMissionStatementSeconds);

    engine::GameObject& vehicle = vehicle_of(g, Vehicle_index);
    vehicle.set_active(true);
    mission::need_at(g.Pick_Collider, Level_Index, "GameObj.Pick_Collider").set_active(true);
    snap(vehicle, mission::need_at(g.Vehicle_Spawn_P1, Level_Index, "GameObj.Vehicle_Spawn_P1"));
    // The scene is built before anyone knows which vehicle this mission drives.
    mission::follow_with_camera(camera_of(g), vehicle);
}

void Gameplay::choose_level_and_vehicle(const GameObj& g) {
    // The store does not know how many levels and vehicles this scene has: next mission after
    // the last level, or a damaged store, can ask for one it lacks. Play the nearest level and
    // the first vehicle instead of failing the whole mission.
    level_count_ = g.level_count();
    // With 5 levels, a stored 5 plays level 4 and a stored -2 plays level 0. Only the member
    // changes; the store keeps the number it had.
    if (level_count_ > 0 && (Level_Index < 0 || Level_Index >= level_count_)) {
        int playing = Level_Index < 0 ? 0 : level_count_ - 1;
        engine::Debug::Log("Selected_Level " + std::to_string(Level_Index) +
                           " has no level; playing level " + std::to_string(playing));
        Level_Index = playing;
    }
    int vehicles = g.vehicle_count();
    if (vehicles > 0 && (Vehicle_index < 0 || Vehicle_index >= vehicles)) {
        engine::Debug::Log("Selected_Cars " + std::to_string(Vehicle_index) +
                           " has no vehicle; driving vehicle 0");
        Vehicle_index = 0;
    }
}

void Gameplay::Mission_Statement() {
    mission::need(registry().Mission_State, "GameObj.Mission_State").set_active(false);
}

// ---------------------------------------------------------------- contacts

void Gameplay::on_trigger_stay(engine::GameObject& other) {
    if (other.tag() == kPickTag) {
        increase_Slider_Value();
        if (ring_of(registry()).fill_amount() >= 1) {
            Pick_People();
            // The end of boarding is scheduled here and not in Pick_People, whereas
            // Drop_Passengers schedules its own ending, Success.
            invoke(&Gameplay::After_Pick_Passengers, kBoardingSeconds);
        }
    }
    if (other.tag() == kDropTag) {
        increase_Slider_Value();
        if (ring_of(registry()).fill_amount() >= 1) Drop_Passengers();
    }
}

// Leaving a bay loses all progress, so the ring has to fill in one unbroken stay.
void Gameplay::on_trigger_exit(engine::GameObject& other) {
    if (other.tag() == kPickTag || other.tag() == kDropTag) Reset_Parking();
}

void Gameplay::on_collision_enter(engine::GameObject& other) {
    if (other.tag() == kTrafficTag) take_hit();
}

// Called for traffic contacts and by BuildingCrash. There is no waiting time here: a caller that
// can touch many times a second has to limit its own calls, as BuildingCrash does.
void Gameplay::take_hit() {
    GameObj& g = registry();
    engine::Slider& meter = mission::need(g.ParkingSlider, "GameObj.ParkingSlider");
    // Steps of 0.5 are exact in binary floating point, so a meter going 1, 0.5, 0 meets the
    // comparison with 0 below without a rounding error.
    meter.set_value(meter.value() - kDamagePerHit);
    // Only exactly 0 fails: a meter whose minimum is above 0 never empties.
    if (meter.value() == 0) {
        // This path shows the panel itself instead of calling Fail(), so it makes no ad call.
        mission::need(g.Fail_Panel, "GameObj.Fail_Panel").set_active(true);
        engine::Time::set_time_scale(0);
    }
}

// ---------------------------------------------------------------- parking

void Gameplay::increase_Slider_Value() {
    GameObj& g = mission::need(GameObj::G_INS, "GameObj.G_INS");
    engine::Image& ring = ring_of(g);
    ring.set_enabled(true);
    g.x = g.x + kFillPerStay;
    // Y is overwritten from x in each step, so zeroing Y alone would not restart the fill.
    g.Y = g.x;
    engine::Debug::Log(mission::number_text(g.x));
    // Recomputed from the accumulator each step, never added up itself: the ring is full
    // after 334 steps of 0.02 s (0.15 x 334 x 0.02 > 1).
    ring.set_fill_amount(g.Y * engine::Time::delta_time());
}

void Gameplay::Reset_Parking() {
    GameObj& g = registry();
    // BusSounds reads this flag as the sign of pulling in, so switching the ring off also lets the
    // indicator fall silent.
    ring_of(g).set_enabled(false);
    g.Y = 0;
    g.x = 0;
}

// Holds the bus at the stop. After_Pick_Passengers has to undo the body, input gate, camera and
// driving controls set here, or the mission could not go on; the pick-up zone, the ring and the
// marker's first child stay off.
void Gameplay::Pick_People() {
    GameObj& g = registry();
    engine::GameObject& vehicle = vehicle_of(g, Vehicle_index);
    engine::GameObject& camera = camera_of(g);
    mission::set_body_awake(vehicle, false);
    snap(vehicle, mission::need_at(g.Vehicle_Spawn_P2, Level_Index, "GameObj.Vehicle_Spawn_P2"));
    snap(camera, mission::need_at(g.Camera_Spawn_P1, Level_Index, "GameObj.Camera_Spawn_P1"));
    mission::set_input_gate(vehicle, false);
    // x is still full at this point, so a further stay in an active zone would start the boarding
    // again.
    mission::need_at(g.Pick_Collider, Level_Index, "GameObj.Pick_Collider").set_active(false);
    // The camera was just placed at its boarding pose; following the vehicle would pull it away
    // from there.
    mission::set_camera_follow(camera, false);
    ring_of(g).set_enabled(false);
    mission::need_at(g.Pick_Boys, Level_Index, "GameObj.Pick_Boys").set_active(true);
    mission::need(g.Drive_Canvas, "GameObj.Drive_Canvas").set_active(false);
    door_animator(g, Vehicle_index).set_enabled(true);
    engine::GameObject& marker = mission::need(g.Map_Marker, "GameObj.Map_Marker");
    mission::need(marker.child(0), "GameObj.Map_Marker's first child").set_active(false);
    mission::need(g.Open_Door, "GameObj.Open_Door").set_active(true);
    invoke(&Gameplay::Doors_Sounds, kDoorSoundsOffSeconds);
    invoke(&Gameplay::Close_Door, kDoorClosesAfterPickSeconds);
}

void Gameplay::After_Pick_Passengers() {
    GameObj& g = registry();
    engine::GameObject& vehicle = vehicle_of(g, Vehicle_index);
    mission::set_body_awake(vehicle, true);
    // BusSounds notices the gate going from closed to open and ticks the indicator for the
    // pull-away.
    mission::set_input_gate(vehicle, true);
    mission::set_camera_follow(camera_of(g), true);
    // The drop-off zone is hidden from scene start until now, so driving through that bay before
    // the pick-up fills nothing.
    mission::need_at(g.Drop_Collider, Level_Index, "GameObj.Drop_Collider").set_active(true);
    mission::need_at(g.Pick_Boys, Level_Index, "GameObj.Pick_Boys").set_active(false);
    mission::need(g.Drive_Canvas, "GameObj.Drive_Canvas").set_active(true);
    door_animator(g, Vehicle_index).set_enabled(false);
    g.Y = 0;
    // The sum can still be full from the pick-up; kept, it would complete the drop-off on the
    // first step in that bay.
    g.x = 0;
}

// The drop-off's counterpart of Pick_People. Success later releases the body, the camera and the
// driving controls, but leaves the input gate closed.
void Gameplay::Drop_Passengers() {
    GameObj& g = registry();
    engine::GameObject& vehicle = vehicle_of(g, Vehicle_index);
    engine::GameObject& camera = camera_of(g);
    mission::set_body_awake(vehicle, false);
    snap(vehicle, mission::need_at(g.Vehicle_Spawn_P3, Level_Index, "GameObj.Vehicle_Spawn_P3"));
    snap(camera, mission::need_at(g.Camera_Spawn_P2, Level_Index, "GameObj.Camera_Spawn_P2"));
    mission::set_input_gate(vehicle, false);
    mission::set_camera_follow(camera, false);
    ring_of(g).set_enabled(false);
    mission::need_at(g.Drop_Collider, Level_Index, "GameObj.Drop_Collider").set_active(false);
    mission::need(g.Drive_Canvas, "GameObj.Drive_Canvas").set_active(false);
    mission::need_at(g.Drop_Boys, Level_Index, "GameObj.Drop_Boys").set_active(true);
    door_animator(g, Vehicle_index).set_enabled(true);
    mission::need(g.Open_Door, "GameObj.Open_Door").set_active(true);
    invoke(&Gameplay::Close_Door, kDoorClosesAfterDropSeconds);
    invoke(&Gameplay::Success, kAlightingSeconds);
}

// Hiding the opening sound's object lets Drop_Passengers show it, and so play it, a second time.
void Gameplay::Doors_Sounds() {
    GameObj& g = registry();
    mission::need(g.Open_Door, "GameObj.Open_Door").set_active(false);
    mission::need(g.Close_Door, "GameObj.Close_Door").set_active(false);
}

void Gameplay::Close_Door() {
    mission::need(registry().Close_Door, "GameObj.Close_Door").set_active(true);
}

// ---------------------------------------------------------------- results

void Gameplay::Success() {
    GameObj& g = registry();
    mission::set_camera_follow(camera_of(g), true);
    mission::need(g.Drive_Canvas, "GameObj.Drive_Canvas").set_active(true);
    mission::need(g.Sucess_PanelSucess_Panel, "GameObj.Sucess_PanelSucess_Panel").set_active(true);
    hide_next_mission_after_last_level(g);
    invoke(&Gameplay::timeScale_Late, kFreezeAfterSuccessSeconds);
    mission::need_at(g.Drop_Boys, Level_Index, "GameObj.Drop_Boys").set_active(false);
    door_animator(g, Vehicle_index).set_enabled(false);
    mission::need(g.Complete_Sound, "GameObj.Complete_Sound").set_active(true);

    // The win's coins and the level it opens are one transaction: a game killed at any point
    // has either paid and opened the level, or done neither.
    int before = 0, total = 0;
    bool opened = false;
    int unlocked = 0, selected = 0;
    // The lambda captures by reference because the label, the coin counter and the log lines below
    // use the values it reads.
    engine::Prefs::write_together([&] {
        before = engine::Prefs::get_int(progress_keys::kTotalEarning, 0);
        // A plain + would be undefined on overflow. A total that wrapped lies below the old
        // balance, and CoinCountUp shows such a total at once.
        total = progress_keys::wrapping_add(before, kSuccessCoins);
        engine::Prefs::set_int(progress_keys::kTotalEarning, total);
        unlocked = engine::Prefs::get_int(progress_keys::kUnlockedLevel, 0);
        // This is the stored selection, which can differ from Level_Index when
        // choose_level_and_vehicle had to move that into range.
        selected = engine::Prefs::get_int(progress_keys::kSelectedLevel, 0);
        // Only a win on the newest open level opens another: with unlocked 3, winning level 2
        // stores 4, while replaying level 0 pays the coins and leaves 3.
        opened = selected == progress_keys::wrapping_add(unlocked, -1);
        if (opened)
            engine::Prefs::set_int(progress_keys::kUnlockedLevel,
                                   progress_keys::wrapping_add(unlocked, 1));
    });
    // The bonus keeps a win in the last seconds from timing out before the freeze.
    if (TimeCountDown::Time_INS) TimeCountDown::Time_INS->totalTime += kSuccessBonusSeconds;
    engine::Text& coins = mission::need(g.ShowCashCoins, "GameObj.ShowCashCoins");
    coins.text = std::to_string(total);
    // A counter on the label shows the coins going in; what it ends on is the text set above.
    if (auto* count_up = coins.object().get_component<CoinCountUp>()) count_up->count(before, total);
    mission::set_body_awake(vehicle_of(g, Vehicle_index), true);

    // Both logged numbers were read before the unlock was written, so a win that opens a level
    // still logs the old count.
    engine::Debug::Log("Unlocked Level = " + std::to_string(unlocked));
    engine::Debug::Log("Level = " + std::to_string(selected));
    engine::Debug::Log(opened ? "Level PLus ho raha hy" : "Level PLus Nahi ho raha");
}

void Gameplay::timeScale_Late() {
    engine::Time::set_time_scale(0);
}

void Gameplay::hide_next_mission_after_last_level(const GameObj& g) {
    if (is_last_level() && g.Next_Mission_Button) g.Next_Mission_Button->set_active(false);
}

// The shared ending of Sucess, Fail and TimeOut. Time stays frozen until something sets the scale
// again, as before_first_frame does for the next mission.
void Gameplay::show_result_panel(engine::GameObject* panel, const char* field) {
    mission::need(panel, field).set_active(true);
    engine::Time::set_time_scale(0);
    AdCalling::showAd("gp");
}

// Not to be confused with Success(): this one pays no coins and opens no level, and it freezes the
// game at once instead of after 2 s. Like Fail and TimeOut it takes the registry from G_INS, so it
// needs a running mission scene.
void Gameplay::Sucess() {
    GameObj& g = mission::need(GameObj::G_INS, "GameObj.G_INS");
    show_result_panel(g.Sucess_PanelSucess_Panel, "GameObj.Sucess_PanelSucess_Panel");
    hide_next_mission_after_last_level(g);
}

void Gameplay::Fail() {
    show_result_panel(mission::need(GameObj::G_INS, "GameObj.G_INS").Fail_Panel,
                      "GameObj.Fail_Panel");
}

void Gameplay::TimeOut() {
    show_result_panel(mission::need(GameObj::G_INS, "GameObj.G_INS").TimeOut_Panel,
                      "GameObj.TimeOut_Panel");
}
