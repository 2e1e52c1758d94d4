/*
 * Walks the scenes depth first, the loaded ones and then the keep-alive one, so that callers share
 * one order of visiting.
 */
#include "frontend/scene_walk.h"

#include "platform/engine/engine.h"

namespace frontend {
namespace {

void walk(engine::GameObject& o, const std::function<void(engine::GameObject&)>& visit) {
    // Returning before the children means an inactive or destroyed object hides its whole subtree,
    // even children that are active themselves.
    if (!o.active_self() || o.is_destroyed()) return;
    visit(o);
    for (const auto& child : o.children()) walk(*child, visit);
}

}  // namespace

std::vector<const engine::Scene*> scenes_in_draw_order(const engine::Engine& engine) {
    std::vector<engine::Scene*> loaded = engine.loaded_scenes();
    std::vector<const engine::Scene*> out(loaded.begin(), loaded.end());
    out.push_back(&engine.keep_alive_scene());
    return out;
}

void for_each_active_object(const engine::Engine& engine,
                            const std::function<void(engine::GameObject&)>& visit) {
    for (const engine::Scene* s : scenes_in_draw_order(engine))
        for (const auto& root : s->roots()) walk(*root, visit);
}

}  // namespace frontend
