#include "frontend/hit_test.h"

#include <unordered_map>

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace frontend {

HitList build_hit_list(const UiTree& tree) {
    HitList hits;
    std::unordered_map<const engine::Button*, std::string> paths;
    for (const UiNode& n : tree.nodes) {
        if (const engine::Button* b = n.owning_button) {
            if (!is_pressable(*b)) continue;
            auto [it, fresh] = paths.try_emplace(b);
            if (fresh) it->second = b->object().path();
            hits.push_back({HitTarget::Kind::Button, n.rect, it->second});
        } else if (n.image && n.image->color.a > 0) {
            hits.push_back({HitTarget::Kind::Blocker, n.rect, {}});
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
