#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_internals.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace engine {

void Engine::application_pause(bool paused) {
    if (paused == application_paused_) return;
    application_paused_ = paused;
    // A handler may create or destroy objects: only the components there were when the app
    // went away hear of it, and none that has gone since (destroyed objects keep their memory
    // until the end of the frame, so the snapshot's pointers stay valid).
    std::vector<Component*> listening;
    auto collect = [&listening](auto& self, const GameObject& object) -> void {
        if (!object.active_) return;
        for (const auto& c : object.components()) listening.push_back(c.get());
        for (const auto& child : object.children()) self(self, *child);
    };
    if (internals_->keep_alive)
        for (const auto& root : internals_->keep_alive->roots()) collect(collect, *root);
    for (const auto& scene : internals_->scenes)
        for (const auto& root : scene->roots()) collect(collect, *root);
    for (Component* c : listening) {
        if (!c->created_ || !c->enabled_ || c->destroyed_ || !c->object_->active_) continue;
        guarded("on_application_pause", c, [c, paused] { c->on_application_pause(paused); });
    }
}

}  // namespace engine
