#include "frontend/ui_tree.h"

#include "frontend/scene_walk.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/engine/view.h"

namespace frontend {
namespace {

template <class T>
T* enabled_component(const engine::GameObject& o) {
    T* c = o.get_component<T>();
    return c && c->enabled() ? c : nullptr;
}

struct Collector {
    UiTree& tree;

    void visit(engine::GameObject& o, CanvasRect parent, engine::Button* parent_button) {
        if (!o.active_self() || o.is_destroyed()) return;
        if (o.tag() == engine::kDrivingCanvasTag) tree.driving_visible = true;
        CanvasRect here = parent;
        engine::Button* button = o.get_component<engine::Button>();
        engine::Button* owner = button ? button : parent_button;
        if (const auto* rt = o.get_component<engine::RectTransform>()) {
            here = {parent.x + rt->x, parent.y + rt->y, rt->width, rt->height};
            tree.nodes.push_back({&o, here, enabled_component<engine::Image>(o),
                                  enabled_component<engine::Text>(o),
                                  enabled_component<engine::Slider>(o), button, owner});
        }
        for (const auto& child : o.children()) visit(*child, here, owner);
    }
};

}  // namespace

UiTree collect_ui(const engine::Engine& engine) {
    UiTree tree;
    Collector c{tree};
    const CanvasRect screen{0, 0, kCanvasWidth, kCanvasHeight};
    for (const engine::Scene* s : scenes_in_draw_order(engine))
        for (const auto& root : s->roots()) c.visit(*root, screen, nullptr);
    return tree;
}

bool is_pressable(const engine::Button& button) {
    return button.enabled() && button.interactable;
}

}  // namespace frontend
