/*
 * Flattens the scenes' object trees into one list of UI nodes for a frame, placed in canvas units.
 * collect_ui sends each root through Collector::visit, which passes placement down by value and
 * appends to the shared tree, so a parent precedes its children. Whether the driving controls show
 * is settled only after the whole walk, since a modal panel may come later than the driving
 * canvas.
 */
#include "frontend/ui_tree.h"

#include <algorithm>

#include "frontend/scene_walk.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/engine/view.h"

namespace frontend {
namespace {

// Null stands for both a missing and a disabled component, so callers need one test.
template <class T>
T* enabled_component(const engine::GameObject& o) {
    T* c = o.get_component<T>();
    return c && c->enabled() ? c : nullptr;
}

struct Collector {
    UiTree& tree;

    // Where children are placed: the parent's rectangle, the scale its ancestors and it
    // apply, and the clip rectangle in force.
    struct Frame {
        CanvasRect rect;
        float scale = 1;
        bool clipped = false;
        CanvasRect clip;
    };

    void visit(engine::GameObject& o, Frame parent, engine::Button* parent_button) {
        // Returning here drops the whole subtree, so a modal panel under an inactive object does
        // not count as open.
        if (!o.active_self() || o.is_destroyed()) return;
        if (o.tag() == engine::kDrivingCanvasTag) tree.driving_visible = true;
        // An object without a RectTransform hands its parent's placement on unchanged.
        Frame here = parent;
        engine::Button* button = o.get_component<engine::Button>();
        // A disabled Button still becomes the owner, hiding any Button above it; is_pressable
        // tests its state separately.
        engine::Button* owner = button ? button : parent_button;
        if (const auto* rt = o.get_component<engine::RectTransform>()) {
            const float s = parent.scale;
            here.rect = {parent.rect.x + rt->x * s, parent.rect.y + rt->y * s, rt->width * s,
                         rt->height * s};
            const float own = o.local_scale().x;
            if (own != 1) {
                // Scales about the centre, using the x scale for both axes: x 200, width 100 at
                // 0.5 becomes x 225, width 50.
                here.rect = {here.rect.x + here.rect.w * (1 - own) / 2,
                             here.rect.y + here.rect.h * (1 - own) / 2, here.rect.w * own,
                             here.rect.h * own};
                here.scale = s * own;
            }
            UiNode node{&o,
                        here.rect,
                        enabled_component<engine::Image>(o),
                        enabled_component<engine::Text>(o),
                        enabled_component<engine::Slider>(o),
                        button,
                        owner};
            // The node's own clipping binds its children, not itself.
            node.clipped = parent.clipped;
            node.clip = parent.clip;
            node.transform = rt;
            using R = engine::RectTransform::Role;
            node.modal = rt->role == R::Modal || rt->role == R::FollowUp || rt->role == R::HouseAd;
            if (node.modal) tree.modal_open = true;
            tree.nodes.push_back(node);
            if (rt->clip_children) {
                // Intersecting means a nested clip can only narrow the outer one.
                here.clip = parent.clipped ? intersect(parent.clip, here.rect) : here.rect;
                here.clipped = true;
            }
        }
        for (const auto& child : o.children()) visit(*child, here, owner);
    }

    static CanvasRect intersect(const CanvasRect& a, const CanvasRect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        // Rectangles that don't overlap give zero width or height, never a negative size.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

}  // namespace

UiTree collect_ui(const engine::Engine& engine) {
    UiTree tree;
    Collector c{tree};
    const Collector::Frame screen{{0, 0, kCanvasWidth, kCanvasHeight}};
    for (const engine::Scene* s : scenes_in_draw_order(engine))
        for (const auto& root : s->roots()) c.visit(*root, screen, nullptr);
    // The controls would be pressed through a pause or result panel; its buttons are the way on.
    if (tree.modal_open) tree.driving_visible = false;
    return tree;
}

bool is_pressable(const engine::Button& button) {
    return button.enabled() && button.interactable;
}

}  // namespace frontend
