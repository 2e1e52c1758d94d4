#pragma once

namespace engine {

/// What the engine asks of the physics layer each frame: fixed steps, each
/// followed by the delivery of the contact events buffered during it.
class PhysicsWorld {
  public:
    virtual ~PhysicsWorld() = default;
    /// Advances the simulation by `dt` seconds of game time.
    virtual void step(float dt) = 0;
    /// Delivers the step's trigger and collision events to the components.
    virtual void deliver_contacts() = 0;
};

}  // namespace engine
