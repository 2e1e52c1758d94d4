#include "frontend/sprite_table.h"

#include <optional>

namespace frontend {
namespace {

using Kind = engine::WorldShape::Kind;

// One row: every field given must match; an empty text or no shape matches anything.
struct Row {
    std::string_view name_prefix;
    std::string_view tag;
    std::string_view parent;
    std::optional<Kind> shape;
    SpriteKind sprite;
    int layer = -1;  ///< -1: any layer
};

// The town's builders name their objects; the first matching row wins.
constexpr Row kTable[] = {
    {"Ground", "", "World", Kind::Box, SpriteKind::Grass, 0},
    {"Road_", "", "Roads", Kind::Box, SpriteKind::Road, 1},
    {"Line", "", "", Kind::Box, SpriteKind::Hidden},  // only under a road, checked below
    {"Paving_", "", "Districts", Kind::Box, SpriteKind::GroundPatch},
    {"Garden_", "", "Districts", Kind::Box, SpriteKind::GroundPatch},
    {"Yard_", "", "Districts", Kind::Box, SpriteKind::GroundPatch},
    {"Sand_", "", "Districts", Kind::Box, SpriteKind::GroundPatch},
    {"Water_", "", "Districts", Kind::Box, SpriteKind::GroundPatch},
    {"Building_", "", "Buildings", Kind::Box, SpriteKind::Building},
    {"Tower_", "", "Buildings", Kind::Box, SpriteKind::Building},
    {"House_", "", "Buildings", Kind::Box, SpriteKind::Building},
    {"Shed_", "", "Buildings", Kind::Box, SpriteKind::Building},
    {"Cottage_", "", "Buildings", Kind::Box, SpriteKind::Building},
    {"Pick", "Pick", "", Kind::Box, SpriteKind::StopBay},
    {"Drop", "Drop", "", Kind::Box, SpriteKind::StopBay},
    {"ParkingPoint", "", "", Kind::Circle, SpriteKind::ParkingPoint},
    {"Bus_", "Player", "Vehicles", Kind::Box, SpriteKind::Bus},
    {"Bus_", "", "Spawnablevehicle", Kind::Box, SpriteKind::Bus},
    {"StoppableCar", "", "", Kind::Box, SpriteKind::StoppableCar},
    {"TrafficCar", "TrafficCar", "", Kind::Box, SpriteKind::TrafficCar},
    {"Pedestrian_", "", "Pedestrians", Kind::Circle, SpriteKind::Pedestrian},
    {"Passenger_", "", "Pick_Boys", Kind::Circle, SpriteKind::Passenger},
    {"Passenger_", "", "Drop_Boys", Kind::Circle, SpriteKind::Passenger},
    {"BusObj", "", "", Kind::Circle, SpriteKind::Turntable},
};

bool matches(const Row& r, const ShapeFacts& f) {
    if (!f.name.starts_with(r.name_prefix)) return false;
    if (!r.tag.empty() && f.tag != r.tag) return false;
    if (!r.parent.empty() && f.parent != r.parent) return false;
    if (r.layer >= 0 && f.layer != r.layer) return false;
    return !r.shape || *r.shape == f.shape;
}

}  // namespace

SpriteKind sprite_for(const ShapeFacts& facts) {
    for (const Row& r : kTable) {
        if (!matches(r, facts)) continue;
        // A road's centre line is part of the road's own drawing.
        if (r.sprite == SpriteKind::Hidden && !facts.parent.starts_with("Road_")) continue;
        return r.sprite;
    }
    return SpriteKind::Flat;
}

int name_number(std::string_view name) {
    size_t end = name.size(), start = end;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    if (start == end || end - start > 6) return -1;
    int n = 0;
    for (size_t i = start; i < end; ++i) n = n * 10 + (name[i] - '0');
    return n;
}

}  // namespace frontend
