#pragma once
// Sits on each drivable vehicle beside its VehicleContactRelay: driving into a building
// ("Building") is a hit on the damage meter, as a hit by traffic is. A bus scraping along a
// wall makes and breaks contact many times a second, so after a hit the next building contact
// counts only once `recover_seconds` have passed.
#include "platform/engine/component.h"

class Gameplay;

class BuildingCrash : public engine::Component {
  public:
    static constexpr const char* kTag = "Building";

    /// The mission controller whose damage meter takes the hit.
    Gameplay* gameplay = nullptr;
    /// Game seconds after a hit in which building contacts do not count again.
    float recover_seconds = 1.5f;

    void on_collision_enter(engine::GameObject& other) override;

  private:
    double last_hit_at_ = -1e9;
};
