#pragma once
// Sits on each drivable vehicle and hands its contact events to the mission controller. The
// controller cannot sit on the vehicles themselves: all of them start hidden, and only the one
// the mission shows should drive the rules.
//
// A bay zone ("Pick", "Drop") counts as entered only once the vehicle's whole footprint is
// inside it: a stay while the nose alone is in the bay is not handed on, and a vehicle that
// pokes out again is handed an exit, so the ring fills only for a bus parked in the bay.
#include "platform/engine/component.h"

class Gameplay;

class VehicleContactRelay : public engine::Component {
  public:
    /// The mission controller that receives this vehicle's contacts.
    Gameplay* gameplay = nullptr;

    /// Forwarded to Gameplay::on_trigger_stay (for a bay zone: while wholly inside it).
    void on_trigger_stay(engine::GameObject& other) override;
    /// Forwarded to Gameplay::on_trigger_exit.
    void on_trigger_exit(engine::GameObject& other) override;
    /// Forwarded to Gameplay::on_collision_enter.
    void on_collision_enter(engine::GameObject& other) override;

    /// Whether this object's box lies wholly inside `zone`'s box (an object without a box
    /// counts by its position alone; a zone without one holds everything).
    bool inside(const engine::GameObject& zone) const;

  private:
    bool in_bay_ = false;
};
