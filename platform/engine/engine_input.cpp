// The Engine's button presses: asked for at any time, carried out in the next frame's input
// step if the button can still be pressed then.
#include "platform/engine/engine_internals.h"
#include "platform/engine/ui.h"

namespace engine {

std::string Engine::check_pressable(std::string_view path) const {
    GameObject* o = find(path);
    if (!o) return "no object at " + std::string(path);
    Button* b = o->get_component<Button>();
    if (!b) return std::string(path) + " is not a button";
    if (!o->active_in_hierarchy()) return std::string(path) + " is hidden";
    if (!b->enabled() || !b->interactable) return std::string(path) + " is not interactable";
    return "";
}

std::string Engine::press(std::string_view path) {
    std::string why = check_pressable(path);
    if (why.empty()) internals_->presses.emplace_back(path);
    return why;
}

void Engine::run_presses() {
    auto presses = std::move(internals_->presses);
    internals_->presses.clear();
    for (const std::string& path : presses) {
        if (!check_pressable(path).empty()) continue;  // hidden since it was queued
        Button* b = find(path)->get_component<Button>();
        guarded("button press", b, [b] { b->click(); });
    }
}

}  // namespace engine
