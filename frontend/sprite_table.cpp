/*
 * Maps art roles to sprite kinds in one stateless switch, where several roles may share a kind.
 */
#include "frontend/sprite_table.h"

namespace frontend {

SpriteKind sprite_for(engine::WorldShape::Art art) {
    using Art = engine::WorldShape::Art;
    // There is no default case, so a compiler with switch warnings on can point out a newly added
    // role that has no sprite yet.
    switch (art) {
        case Art::Flat:
            return SpriteKind::Flat;
        case Art::Grass:
            return SpriteKind::Grass;
        // These five collapse into one kind, so code that must tell sand from water still needs
        // the role itself.
        case Art::Paving:
        case Art::Garden:
        case Art::Yard:
        case Art::Sand:
        case Art::Water:
            return SpriteKind::GroundPatch;
        case Art::Road:
            return SpriteKind::Road;
        case Art::RoadLine:
            return SpriteKind::Hidden;
        case Art::Building:
        case Art::Tower:
        case Art::House:
        case Art::Shed:
        case Art::Cottage:
            return SpriteKind::Building;
        case Art::StopBay:
            return SpriteKind::StopBay;
        case Art::ParkingPoint:
            return SpriteKind::ParkingPoint;
        case Art::Bus:
        case Art::StandBus:
            return SpriteKind::Bus;
        case Art::TrafficCar:
            return SpriteKind::TrafficCar;
        case Art::StoppableCar:
            return SpriteKind::StoppableCar;
        case Art::Pedestrian:
            return SpriteKind::Pedestrian;
        case Art::Boarding:
        case Art::Alighting:
            return SpriteKind::Passenger;
        case Art::Turntable:
            return SpriteKind::Turntable;
    }
    // Reached only by a value that matches no case, which then still gets drawn as a flat shape.
    return SpriteKind::Flat;
}

}  // namespace frontend
