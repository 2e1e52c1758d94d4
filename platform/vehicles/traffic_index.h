#pragma once
// The objects carrying one tag (one index per tag asked for), sorted along the world's x axis once per physics step, so each
// driver looks only at the cars within its reach instead of at every car: a step of n drivers
// costs O(n log n) to sort and O(log n + k) per driver for k cars near it.
//
// The cars are the active objects with the tag when the frame's first step asked (the same
// list a tag lookup gives), their x read when the step's first driver asked: drivers run before
// Box2D moves anything, so the order holds for every driver of the step. Callers read the live
// positions of what they get back and test them themselves; a destroyed car may still be
// listed in the step it goes.
#include <string>
#include <vector>

#include "platform/engine/run_state.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace vehicles {

class TrafficIndex {
  public:
    /// Calls `visit` for each car tagged `tag` whose x lies within `reach` of `x`, for the
    /// physics step `step` of `engine`'s frame.
    template <class Visit>
    static void near(engine::Engine& engine, long step, const std::string& tag, float x,
                     float reach, Visit&& visit) {
        const TrafficIndex& index = current(engine, step, tag);
        for (auto it = index.lower(x - reach); it != index.cars_.end() && it->x <= x + reach; ++it)
            visit(it->object);
    }

  private:
    struct Car {
        float x;
        engine::GameObject* object;
    };

    static const TrafficIndex& current(engine::Engine& engine, long step, const std::string& tag);
    std::vector<Car>::const_iterator lower(float x) const;

    const engine::Engine* engine_ = nullptr;
    long frame_ = -1;
    long step_ = -1;
    std::string tag_;
    std::vector<engine::GameObject*> tagged_;  // the frame's cars
    std::vector<Car> cars_;                    // the step's, by x

    /// The index of `tag`, kept from step to step; one per tag of the process.
    static TrafficIndex& shared(const std::string& tag);
    static void forget();
    static inline engine::RunStateReset reset_{[] { forget(); }};
};

}  // namespace vehicles
