#pragma once
// What the front end draws for each shape of the world: the scene says what a
// shape is by the art role it gives it, and this table turns that into a kind of
// sprite. A shape given no role is drawn as its flat shape, so a new object shows
// up before it has art of its own.
#include "platform/engine/view.h"

namespace frontend {

/// How a world shape is drawn.
enum class SpriteKind {
    Flat,          ///< its own flat shape (no art)
    Hidden,        ///< nothing: another sprite draws it (a road's centre line)
    Grass,         ///< the ground of the town
    GroundPatch,   ///< a district's ground: paving, gardens, a yard, sand or the sea
    Road,          ///< asphalt with lane markings, kerbs, pavements and crossings
    Building,      ///< a roof of one of a few kinds over a soft shadow (its kind by its role)
    StopBay,       ///< the painted bay of the stop the mission heads for
    ParkingPoint,  ///< the marker in a bay
    Bus,           ///< one of the buses, picked by its number
    TrafficCar,    ///< a car of the traffic, its kind picked by its number, tinted
    StoppableCar,  ///< the car to stop
    Pedestrian,    ///< a walker with a step animation
    Passenger,     ///< a waiting passenger, walking to and from the bus door
    Turntable,     ///< the stand the chosen bus turns on
};

/// The sprite for a shape by its art role; SpriteKind::Flat for a shape given none.
SpriteKind sprite_for(engine::WorldShape::Art art);

}  // namespace frontend
