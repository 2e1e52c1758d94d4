#pragma once
// The order the front end visits a run's objects in: the loaded scenes in load
// order, then the keep-alive objects. Drawing, hit tests and sound all follow it.
#include <functional>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace frontend {

/// The loaded scenes in load order, then the keep-alive scene when it holds anything.
std::vector<const engine::Scene*> scenes_in_draw_order(const engine::Engine& engine);

/// Calls `visit` for every active object, parents before children, in draw order.
void for_each_active_object(const engine::Engine& engine,
                            const std::function<void(engine::GameObject&)>& visit);

}  // namespace frontend
