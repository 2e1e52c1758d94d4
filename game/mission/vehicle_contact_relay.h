#pragma once
// Sits on each drivable vehicle and hands its contact events to the mission controller. The
// controller cannot sit on the vehicles themselves: all of them start hidden, and only the one
// the mission shows should drive the rules.
#include "platform/engine/component.h"

class Gameplay;

class VehicleContactRelay : public engine::Component {
  public:
    /// The mission controller that receives this vehicle's contacts.
    Gameplay* gameplay = nullptr;

    /// Forwarded to Gameplay::on_trigger_stay.
    void on_trigger_stay(engine::GameObject& other) override;
    /// Forwarded to Gameplay::on_trigger_exit.
    void on_trigger_exit(engine::GameObject& other) override;
    /// Forwarded to Gameplay::on_collision_enter.
    void on_collision_enter(engine::GameObject& other) override;
};
