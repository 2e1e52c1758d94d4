#include "platform/vehicles/distant_sleep.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/ground_length.h"

namespace vehicles {

void DistantSleep::watch(engine::GameObject& object, std::vector<engine::Component*> parts,
                         physics::RigidBody* body, AIDriver* driver) {
    watched_.push_back({&object, std::move(parts), body, driver});
}

int DistantSleep::resting() const {
    return static_cast<int>(std::count_if(watched_.begin(), watched_.end(),
                                          [](const Watched& w) { return w.resting; }));
}

void DistantSleep::rest(Watched& w) {
    w.resting = true;
    w.since_carry = 0;
    for (engine::Component* part : w.parts)
        if (part->enabled()) {
            part->set_enabled(false);
            w.disabled.push_back(part);
        }
    if (w.body) w.body->sleep();
}

// Whether the watched car's driver was driving when it came to rest: a car stopped for good
// (its driver switched off by another behaviour) is neither carried nor woken moving.
bool DistantSleep::driven(const Watched& w) {
    return w.driver && std::find(w.disabled.begin(), w.disabled.end(),
                                 static_cast<engine::Component*>(w.driver)) != w.disabled.end();
}

void DistantSleep::wake(Watched& w) {
    w.resting = false;
    const bool moving = driven(w);
    for (engine::Component* part : w.disabled) part->set_enabled(true);
    w.disabled.clear();
    if (w.body) {
        w.body->wake_up();
        // It comes into view moving, at the speed it was carried at.
        if (moving) w.body->set_velocity(w.object->forward() * w.driver->target_speed);
    }
}

void DistantSleep::every_frame() {
    if (!centre) return;
    // A tenth of a second between looks: nothing near the screen's edge gets far meanwhile.
    since_look_ += engine::Time::delta_time();
    if (since_look_ < kLookEvery) return;
    const float dt = std::exchange(since_look_, 0.0f);
    const engine::Vec3 c = centre->position();
    for (Watched& w : watched_) {
        if (w.resting && w.body && !w.body->is_sleeping()) w.body->sleep();  // a carry woke it
        if (w.resting && driven(w)) {
            w.since_carry += dt;
            if (w.since_carry >= carry_every) {
                w.driver->carry(w.since_carry);
                w.since_carry = 0;
            }
        }
        const engine::Vec3 p = w.object->position();
        const float d = ground_length(p.x - c.x, p.z - c.z);
        if (!w.resting && d > sleep_radius) {
            rest(w);
        } else if (w.resting && d < wake_radius) {
            wake(w);
        }
    }
}

}  // namespace vehicles
