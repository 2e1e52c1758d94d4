/*
 * Contact callbacks only set or clear carTouch; every_frame drains the meter while it is set and
 * stops the car at 0 or below.
 */
#include "game/mission/stoping_car.h"

#include "game/mission/mission_support.h"
#include "game/mission/vehicle_parts.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr float kStoppedDrag = 1;
}  // namespace

void StopingCar::when_created() {
    // A maxHealth changed after this point no longer affects the meter.
    currHealth = maxHealth;
}

void StopingCar::on_collision_enter(engine::GameObject& other) {
    if (other.tag() != kPlayerTag || !AfterCollsion) return;
    engine::Debug::Log("Collide with car");
    carTouch = true;
}

void StopingCar::on_collision_exit(engine::GameObject& other) {
    engine::Debug::Log("Car Exit from Collide");
    if (other.tag() == kPlayerTag) carTouch = false;
}

void StopingCar::every_frame() {
    if (!carTouch) return;
    currHealth = currHealth - kDrainPerFrame;
    HealthValue = currHealth;
    engine::Debug::Log("Damage Start TotalValue" + mission::number_text(HealthValue));
    if (HealthValue <= 0) {
        engine::Debug::Log("Damage Start HealthValue" + mission::number_text(HealthValue));
        // While the bus stays pressed on, this repeats every frame; its effects are already in
        // place, so it changes nothing more.
        stop_car();
        // Keeps the meter from sinking further: with contact held, each frame goes from 0 to
        // -0.0011 and back to 0.
        currHealth = 0;
    }
}

void StopingCar::stop_car() {
    engine::Debug::Log("Collide Achive");
    // Cleared before the lookup that can throw, so new contacts stop counting even if EnemeyCar is
    // unset.
    AfterCollsion = false;
    engine::GameObject& car = mission::need(EnemeyCar, "StopingCar.EnemeyCar");
    mission::disable_ai_driver(car);
    mission::set_engine_running(car, false);
    mission::set_drag(car, kStoppedDrag);
}
