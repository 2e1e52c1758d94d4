#include "frontend/world_view.h"

#include "frontend/ui_tree.h"
#include "platform/engine/engine.h"
#include "platform/engine/view.h"

namespace frontend {

WorldView::WorldView(engine::Vec3 centre, float half_height, float up_yaw)
    : centre_(centre),
      // A zero or negative height would flip or blow up the picture; a tiny one is the limit.
      scale_(kCanvasHeight / 2 / (half_height > 1e-3f ? half_height : 1e-3f)),
      up_yaw_(up_yaw) {}

std::optional<WorldView> WorldView::of_main_camera(const engine::Engine& engine) {
    for (engine::GameObject* o : engine.find_with_tag("MainCamera")) {
        const auto* cam = o->get_component<engine::Camera>();
        if (!cam || !cam->enabled()) continue;
        return WorldView(o->position(), cam->half_height,
                         cam->follow_yaw ? o->euler_angles().y : 0.0f);
    }
    return std::nullopt;
}

CanvasPoint WorldView::to_canvas(engine::Vec3 world) const {
    // Undo the camera's turn so its facing points up the screen.
    engine::Vec3 d = engine::rotate_yaw(world - centre_, -up_yaw_);
    return {kCanvasWidth / 2 + d.x * scale_, kCanvasHeight / 2 - d.z * scale_};
}

}  // namespace frontend
