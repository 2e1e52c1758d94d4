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
    /// `scale` canvas units per world unit, the centre landing at `origin` (a picture
    /// of another size than the canvas, such as a cached part of the town).
    WorldView(engine::Vec3 centre, float scale, float up_yaw, CanvasPoint origin);

    /// The view through the active Camera on the object tagged "MainCamera", if any.
    static std::optional<WorldView> of_main_camera(const engine::Engine& engine);

    /// Where a ground point (x, z; y ignored) lands on the canvas.
    CanvasPoint to_canvas(engine::Vec3 world) const;
    /// The ground point (y = 0) that lands on canvas point `c`.
    engine::Vec3 to_world(CanvasPoint c) const;
    /// Canvas units per world unit.
    float scale() const { return scale_; }
    /// The screen angle, clockwise from up, of an object at world yaw `yaw`.
    float screen_yaw(float yaw) const { return yaw - up_yaw_; }
    /// The ground point under the centre of the view.
    engine::Vec3 centre() const { return centre_; }
    /// The world yaw that points up the screen.
    float up_yaw() const { return up_yaw_; }
    /// The same view moved by `by` in the world (a shaking camera).
    WorldView moved(engine::Vec3 by) const {
        WorldView v = *this;
        v.centre_ = centre_ + by;
        return v;
    }

  private:
    engine::Vec3 centre_;
    float scale_;
    float up_yaw_;
    CanvasPoint origin_{kCanvasWidth / 2, kCanvasHeight / 2};
};

}  // namespace frontend
