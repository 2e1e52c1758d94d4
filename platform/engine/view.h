#pragma once
// What the front end needs to draw the world: the camera it looks through and
// the shapes of the world's objects. UI elements (ui.h) are drawn over it in
// canvas units.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ui.h"

namespace engine {

/// The view into the top-down world: centred on its object's ground position,
/// `half_height` world units from the centre to the top edge of the screen.
/// The front end draws through the active camera on the object tagged "MainCamera".
class Camera : public Component {
  public:
    float half_height = 30;
    /// Turn the view with the camera's yaw (the followed vehicle points up).
    bool follow_yaw = true;
};

/// Tag of the driving canvas of a mission: while an object with it is shown, the
/// front end draws the on-screen driving controls and gives them the touches.
inline constexpr const char* kDrivingCanvasTag = "DrivingCanvas";

/// A flat shape drawn in the world at its object's pose, below its children.
class WorldShape : public Component {
  public:
    enum class Kind { Box, Circle, Ring };
    WorldShape() = default;
    WorldShape(Kind k, float w, float l, Color c, int layer_ = 0)
        : kind(k), width(w), length(l), color(c), layer(layer_) {}
    Kind kind = Kind::Box;
    float width = 1;   ///< along x (for a circle: the diameter)
    float length = 1;  ///< along z, the object's facing
    Color color;
    /// Lower layers are drawn first: 0 ground, 1 road, 2 markings, 3 bays, 5 people, 6 cars, 8
    /// markers.
    int layer = 0;
    /// Optional short text drawn on the shape (a bay's name, a bus number).
    std::string label;
};

}  // namespace engine
