#pragma once
// A traffic car the player can stop by keeping the bus pressed against it. The stop meter drains
// per frame of contact, not per second, so how long it takes depends on the frame rate: from
// 1.0 the car stops on the 910th frame (about 15 s at 60 frames per second). Once stopped, the
// car stays stopped and new contacts no longer count.
#include "platform/engine/component.h"

class StopingCar : public engine::Component {
  public:
    /// Stop-meter drain per frame of contact.
    static constexpr float kDrainPerFrame = 0.0011f;

    /// The traffic car to stop: carries the AI driver, the drive controller and a rigid body.
    engine::GameObject* EnemeyCar = nullptr;
    /// The player's vehicle is touching this object now.
    bool carTouch = false;
    /// Start value of the stop meter.
    float maxHealth = 1.0f;
    /// The stop meter; drains while touched.
    float currHealth = 1.0f;
    /// Copy of `currHealth`, updated with it.
    float HealthValue = 0;
    /// Contact still counts; cleared once the car is stopped.
    bool AfterCollsion = true;

    /// Fills the stop meter.
    void when_created() override;
    /// Contact with the player ("Player") starts the drain while the car is not yet stopped.
    void on_collision_enter(engine::GameObject& other) override;
    /// The end of the player's contact ends the drain.
    void on_collision_exit(engine::GameObject& other) override;
    /// One drain step while touched; the car stops once the meter is empty.
    void every_frame() override;

  private:
    void stop_car();
};
