#pragma once
// The objects carrying one tag (one index per tag asked for), sorted along the world's x axis once
// per physics step, so each driver looks only at the cars within its reach instead of at every car:
// a step of n drivers costs O(n log n) to sort and O(log n + k) per driver for k cars near it.
//
// The cars are the active objects with the tag when the frame's first step asked (the same
// list a tag lookup gives), their x read when the step's first driver asked: drivers run before
// Box2D moves anything, so the order holds for every driver of the step. Callers read the live
// positions of what they get back and test them themselves; a destroyed car may still be
// listed in the step it goes.
//
// Cars move little from one step to the next, so while the frame's list is the one of the last
// frame the last step's order is sorted again by insertion, nearly for free. Cars of equal x
// may come out in another order than a fresh sort would give; what is within reach is the same
// set, which is all a caller may count on.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"

namespace vehicles {

class TrafficIndex {
  public:
    /// One car of the step, as handed to a visitor.
    class Car {
      public:
        engine::GameObject* object() const { return object_; }
        /// Half the length of the car's box collider (0 without one).
        float box_half_length() const;

      private:
        friend class TrafficIndex;
        Car(float x, engine::GameObject* object) : x_(x), object_(object) {}
        float x_;
        engine::GameObject* object_;
    };

    /// Calls `visit` with each car tagged `tag` whose x lies within `reach` of `x`, for the
    /// physics step `step` of `engine`'s frame.
    template <class Visit>
    static void near(engine::Engine& engine, long step, const std::string& tag, float x,
                     float reach, Visit&& visit) {
        const TrafficIndex& index = current(engine, step, tag);
        for (auto it = index.lower(x - reach); it != index.cars_.end() && it->x_ <= x + reach; ++it)
            visit(*it);
    }

  private:
    static const TrafficIndex& current(engine::Engine& engine, long step, const std::string& tag);
    std::vector<Car>::const_iterator lower(float x) const;
    void sort_step(bool same_cars);

    const engine::Engine* engine_ = nullptr;
    long frame_ = -1;
    long step_ = -1;
    std::string tag_;
    std::uint64_t serial_ = 0;                 // engine_'s, should another take its place
    engine::Engine::TagKey key_;               // tag_ in engine_
    std::uint64_t stamp_ = 0;                  // the tag's stamp when tagged_ was taken
    std::vector<engine::GameObject*> tagged_;  // the frame's cars
    bool order_kept_ = false;  // cars_ holds the last step's order of this frame's cars
    std::vector<Car> cars_;    // the step's, by x; those whose x is not a number at the end

    /// The index of `tag`, kept from step to step; one per tag of the process.
    static TrafficIndex& shared(const std::string& tag);
    static void forget();
    static inline engine::RunStateReset reset_{[] { forget(); }};
};

}  // namespace vehicles
