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

WorldView::WorldView(engine::Vec3 centre, float scale, float up_yaw, CanvasPoint origin)
    : centre_(centre), scale_(scale > 1e-6f ? scale : 1e-6f), up_yaw_(up_yaw), origin_(origin) {}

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
    return {origin_.x + d.x * scale_, origin_.y - d.z * scale_};
}

engine::Vec3 WorldView::to_world(CanvasPoint c) const {
    engine::Vec3 d{(c.x - origin_.x) / scale_, 0, (origin_.y - c.y) / scale_};
    return centre_ + engine::rotate_yaw(d, up_yaw_);
}

}  // namespace frontend
