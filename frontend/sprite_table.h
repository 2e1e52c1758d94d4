#pragma once
// What the front end draws for each shape of the world: the scene says what an
// object is by its name, tag, parent, shape and layer, and this table turns that
// into a kind of sprite. Anything the table does not name is drawn as its flat
// shape, so a new object shows up before it has art of its own.
#include <string_view>

#include "platform/engine/view.h"

namespace frontend {

/// How a world shape is drawn.
enum class SpriteKind {
    Flat,          ///< its own flat shape (no art)
    Hidden,        ///< nothing: another sprite draws it (a road's centre line)
    Grass,         ///< the ground of the town
    GroundPatch,   ///< a district's ground: paving, gardens, a yard, sand or the sea
    Road,          ///< asphalt with lane markings, kerbs, pavements and crossings
    Building,      ///< a roof of one of a few kinds over a soft shadow (its kind by its name)
    StopBay,       ///< the painted bay of the stop the mission heads for
    ParkingPoint,  ///< the marker in a bay
    Bus,           ///< one of the buses, picked by its number
    TrafficCar,    ///< a car of the traffic, its kind picked by its number, tinted
    StoppableCar,  ///< the car to stop
    Pedestrian,    ///< a walker with a step animation
    Passenger,     ///< a waiting passenger, walking to and from the bus door
    Turntable,     ///< the stand the chosen bus turns on
};

/// What the scene says about one shape.
struct ShapeFacts {
    std::string_view name;
    std::string_view tag;
    std::string_view parent;  ///< the parent object's name, "" for a root
    engine::WorldShape::Kind shape = engine::WorldShape::Kind::Box;
    int layer = 0;
};

/// The sprite for a shape; SpriteKind::Flat for anything the table does not name.
SpriteKind sprite_for(const ShapeFacts& facts);

/// The number at the end of an object's name ("Bus_3" gives 3), or -1 without one.
int name_number(std::string_view name);

}  // namespace frontend
