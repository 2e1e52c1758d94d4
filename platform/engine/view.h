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
    /// What the shape is to the window's art (its style role), given where the scene is built;
    /// a shape given none is drawn as its flat shape.
    enum class Art {
        Flat,
        Grass,  ///< the town's ground
        // A district's ground, or ground of no district (the beach, the sea).
        Paving,
        Garden,
        Yard,
        Sand,
        Water,
        Road,      ///< asphalt with its markings, kerbs, pavements and crossings
        RoadLine,  ///< a road's centre line, drawn with the road
        Building,  ///< a plain block: its roof by its number, untinted
        // A district's building: its kind's roofs, in its shape's colour.
        Tower,
        House,
        Shed,
        Cottage,
        StopBay,       ///< the painted bay of a stop
        ParkingPoint,  ///< the marker in a bay
        Bus,           ///< a bus on the road
        StandBus,      ///< a bus turning on the selection screen's stand
        TrafficCar,
        StoppableCar,
        Pedestrian,
        Boarding,   ///< a passenger waiting to get on at a pick-up stop
        Alighting,  ///< a passenger getting off at a drop-off stop
        Turntable,  ///< the stand the chosen bus turns on
    } art = Art::Flat;
    /// Which drawing of its kind (a bus's, a car's, a person's, a roof's); -1: its kind's first.
    int art_number = -1;
};

/// A point of the world the window's art uses, without a shape of its own.
class WorldMark : public Component {
  public:
    enum class Kind {
        Stop,  ///< where a bus parks at a stop: its shelter stands on the kerb beside it
        Door,  ///< a bus's door, which passengers walk to and from
    };
    WorldMark() = default;
    explicit WorldMark(Kind k) : kind(k) {}
    Kind kind = Kind::Stop;
};

}  // namespace engine
