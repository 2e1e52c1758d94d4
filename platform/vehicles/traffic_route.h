#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace vehicles {

/// Puts traffic on a looping route: `count` cars spaced evenly along it, each facing along its
/// segment and driving round the loop from there. Each car is a root object (or a child of
/// `parent`) tagged "TrafficCar" with a RigidBody, a BoxCollider, an AI-controlled
/// DriveController and a looping AIDriver that keeps its distance to the cars ahead.
struct TrafficRoute {
    /// The loop's waypoints in world units (the last leads back to the first).
    std::vector<engine::Vec3> waypoints;
    /// Cars to place.
    int count = 4;
    /// Cruising speed, units/s.
    float target_speed = 7.0f;
    /// Car footprint: x across, z along, units.
    engine::Vec3 car_size{2.0f, 1.5f, 4.5f};
    float car_mass = 1.0f;
    float wheelbase = 2.6f;
    std::string tag = "TrafficCar";
    /// Object names are name_prefix + (first_number + index), so several routes can share
    /// a parent with names of their own.
    std::string name_prefix = "TrafficCar";
    int first_number = 0;
    /// Called on each car after its components are added (a model, a sound ...), before it wakes.
    std::function<void(engine::GameObject& car, int index)> decorate;

    /// Creates the cars in `engine`'s active scene (or under `parent`), live at once. Returns
    /// them in route order; nothing when the route has fewer than two waypoints or count < 1.
    std::vector<engine::GameObject*> spawn(engine::Engine& engine,
                                           engine::GameObject* parent = nullptr) const;
    /// One car named `name` on waypoint `start_index` of the loop, facing the next one.
    engine::GameObject& spawn_at(engine::Engine& engine, const std::string& name,
                                 size_t start_index, engine::GameObject* parent = nullptr) const;

    /// Shorthands with the default car: `count` cars on `loop` under `parent` ...
    static std::vector<engine::GameObject*> spawn(engine::GameObject& parent,
                                                  const std::vector<engine::Vec3>& loop, int count,
                                                  float target_speed);
    /// ... and one car named `name` on waypoint `start_index` of `loop` under `parent`.
    static engine::GameObject& spawn_one(engine::GameObject& parent, const std::string& name,
                                         const std::vector<engine::Vec3>& loop, size_t start_index,
                                         float target_speed);

  private:
    engine::GameObject& make_car(engine::Engine& engine, const std::string& name,
                                 engine::Vec3 position, engine::Vec3 facing, size_t next_index,
                                 int index, engine::GameObject* parent) const;
};

}  // namespace vehicles
