#pragma once
// Maps the top-down world (x east, z north) onto the canvas through a camera.
#include <optional>

#include "frontend/ui_tree.h"
#include "platform/engine/math.h"

namespace engine {
class Engine;
}

namespace frontend {

/// The camera's view of the ground plane for one frame.
class WorldView {
  public:
    /// Centred on `centre`; `half_height` world units from the centre to the top
    /// edge; `up_yaw` is the world yaw that points up the screen (0: +z is up).
    WorldView(engine::Vec3 centre, float half_height, float up_yaw);

    /// The view through the active Camera on the object tagged "MainCamera", if any.
    static std::optional<WorldView> of_main_camera(const engine::Engine& engine);

    /// Where a ground point (x, z; y ignored) lands on the canvas.
    CanvasPoint to_canvas(engine::Vec3 world) const;
    /// Canvas units per world unit.
    float scale() const { return scale_; }
    /// The screen angle, clockwise from up, of an object at world yaw `yaw`.
    float screen_yaw(float yaw) const { return yaw - up_yaw_; }

  private:
    engine::Vec3 centre_;
    float scale_;
    float up_yaw_;
};

}  // namespace frontend
