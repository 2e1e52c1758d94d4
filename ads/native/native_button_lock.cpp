#include "ads/native/native_button_lock.h"

#include <algorithm>
#include <functional>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"

namespace native_panel {

namespace {

void each_button(engine::Engine& engine, const std::function<void(engine::Button&)>& fn) {
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
        for (auto& c : o.components())
            if (auto* b = dynamic_cast<engine::Button*>(c.get())) fn(*b);
        for (auto& child : o.children()) walk(*child);
    };
    for (engine::Scene* scene : engine.loaded_scenes())
        for (auto& root : scene->roots()) walk(*root);
}

}  // namespace

void lock_buttons(engine::Engine& engine, std::vector<engine::Button*>& locked,
                  const engine::Button* spared) {
    each_button(engine, [&](engine::Button& b) {
        if (&b == spared || !b.interactable) return;
        b.interactable = false;
        locked.push_back(&b);
    });
}

void unlock_buttons(engine::Engine& engine, std::vector<engine::Button*>& locked) {
    if (locked.empty()) return;
    each_button(engine, [&](engine::Button& b) {
        if (std::find(locked.begin(), locked.end(), &b) != locked.end()) b.interactable = true;
    });
    locked.clear();
}

}  // namespace native_panel
