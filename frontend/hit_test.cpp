/*
 * Flattens a drawn UI tree into rectangles that can be searched later without the tree. Building
 * follows draw order and the lookup runs backwards, so the first rectangle containing the point is
 * the topmost one and settles the answer.
 */
#include "frontend/hit_test.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace frontend {

HitList build_hit_list(const UiTree& tree) {
    HitList hits;
    std::unordered_map<const engine::Button*, std::string> paths;
    for (const UiNode& n : tree.nodes) {
        // Goes in before the node's own area, so it covers what was drawn earlier but not this
        // node or later ones. It also precedes the clip test, so a fully clipped modal node still
        // blocks.
        if (n.modal) hits.push_back({HitTarget::Kind::Blocker, kBackdropRect, {}});
        // What a clip hides takes no clicks either.
        CanvasRect area = n.rect;
        if (n.clipped) {
            const float x0 = std::max(area.x, n.clip.x), y0 = std::max(area.y, n.clip.y);
            const float x1 = std::min(area.x + area.w, n.clip.x + n.clip.w);
            const float y1 = std::min(area.y + area.h, n.clip.y + n.clip.h);
            if (x1 <= x0 || y1 <= y0) continue;
            area = {x0, y0, x1 - x0, y1 - y0};
        }
        if (const engine::Button* b = n.owning_button) {
            if (!is_pressable(*b)) continue;
            // Several nodes can share one owning button, so its path is built once and reused.
            auto [it, fresh] = paths.try_emplace(b);
            if (fresh) it->second = b->object().path();
            hits.push_back({HitTarget::Kind::Button, area, it->second});
        } else if (n.image && n.image->color.a > 0) {
            hits.push_back({HitTarget::Kind::Blocker, area, {}});
        }
    }
    return hits;
}

std::string button_at(const HitList& hits, float x, float y) {
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (!it->rect.contains(x, y)) continue;
        return it->kind == HitTarget::Kind::Button ? it->path : std::string();
    }
    return {};
}

}  // namespace frontend
