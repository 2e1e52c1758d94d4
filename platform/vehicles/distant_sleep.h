#pragma once
// Life far from the player rests: objects farther than `sleep_radius` from the
// `centre` object (the camera) have the components that move them disabled and
// their body put to sleep, and take up again once they come back within
// `wake_radius`. A resting car is still carried round its route at its cruising
// speed every `carry_every` seconds (placed, not driven), so the traffic keeps
// circulating and comes into view as it would; a resting walker stands.
// Off the screen none of this shows, and the traffic and walkers of a whole
// town cost about what the few near the player do.
//
// Only parts this component disabled itself are enabled again: a driver another
// behaviour switched off (a car stopped for good) stays off. The radii differ so
// an object on the boundary does not flicker between the two.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}
namespace physics {
class RigidBody;
}

namespace vehicles {

class AIDriver;

class DistantSleep : public engine::Component {
  public:
    /// What the distances are measured from (the camera); nothing rests without it.
    engine::GameObject* centre = nullptr;
    /// Beyond this an object rests, within `wake_radius` it moves again (units).
    float sleep_radius = 85;
    float wake_radius = 75;
    /// Game seconds between the moves of a resting car along its route. The move wakes its
    /// body, which is put back to sleep at the next look, a tenth of a second later.
    float carry_every = 1.0f;

    /// Watches `object`: `parts` are what move it, `body` (may be null) its rigid body, and
    /// `driver` (may be null) carries it round its route while it rests. The object must
    /// live as long as this component (the same scene).
    void watch(engine::GameObject& object, std::vector<engine::Component*> parts,
               physics::RigidBody* body, AIDriver* driver = nullptr);
    /// How many watched objects rest now.
    int resting() const;

    void every_frame() override;

  private:
    struct Watched {
        engine::GameObject* object;
        std::vector<engine::Component*> parts;
        physics::RigidBody* body;
        AIDriver* driver;
        bool resting = false;
        float since_carry = 0;
        std::vector<engine::Component*> disabled;  // the parts this component switched off
    };
    static bool driven(const Watched& w);
    void rest(Watched& w);
    void wake(Watched& w);
    static constexpr float kLookEvery = 0.1f;  // game seconds
    float since_look_ = kLookEvery;             // the first frame looks
    std::vector<Watched> watched_;
};

}  // namespace vehicles
