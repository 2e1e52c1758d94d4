#pragma once
// The still part of the town, worked out from the frame's shapes: roads with
// where other roads cross them, buildings, the shelters of every stop and the
// trees planted on the grass between them. It changes only when the town does,
// so it is made again only when its signature changes.
#include <cstdint>
#include <vector>

#include "frontend/sdl_handles.h"
#include "frontend/world_item.h"

namespace frontend {

/// A stretch of road and the intervals along it (from its centre, world units)
/// where another road crosses.
struct PlannedRoad {
    engine::Vec3 centre;
    float yaw = 0, hw = 0, hl = 0;
    std::vector<std::pair<float, float>> crossings;
};

/// A building's footprint and which roof it has.
struct PlannedBuilding {
    engine::Vec3 centre;
    float yaw = 0, hw = 0, hl = 0;
    int roof = 0;
};

/// Something round placed on the grass: a tree or a bush.
struct PlannedTree {
    engine::Vec3 at;
    float size = 0;  ///< diameter, world units
    int kind = 0;    ///< 0 round, 1 pine, 2 bush
};

/// A stop's pose: its lane centre and facing; the shelter stands on the kerb side.
struct PlannedStop {
    engine::Vec3 at;
    float yaw = 0;
};

/// The town's still parts.
struct TownPlan {
    SDL_Color grass{92, 148, 82, 255};
    bool has_ground = false;
    std::vector<PlannedRoad> roads;
    std::vector<PlannedBuilding> buildings;
    std::vector<PlannedStop> stops;
    std::vector<PlannedTree> trees;
    std::uint64_t signature = 0;

    bool empty() const { return !has_ground && roads.empty() && buildings.empty(); }
};

/// Pavement beside a road, beyond its kerb (world units).
inline constexpr float kPavement = 3.5f;

/// A hash of where the still shapes and stops are; equal signatures give equal plans.
std::uint64_t town_signature(const std::vector<WorldItem>& items,
                             const std::vector<PlannedStop>& stops);

/// Works the plan out from the frame's items and the stops' poses.
TownPlan plan_town(const std::vector<WorldItem>& items, std::vector<PlannedStop> stops);

}  // namespace frontend
