#pragma once
// The still part of the town, worked out from the frame's shapes: roads with
// where other roads cross them, buildings, the shelters of every stop and the
// trees planted on the grass between them. It changes only when the town does,
// so it is made again only when its signature changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "frontend/sdl_handles.h"
#include "frontend/world_item.h"
#include "platform/engine/view.h"

namespace frontend {

/// A stretch of road and the intervals along it (from its centre, world units)
/// where another road crosses.
struct PlannedRoad {
    engine::Vec3 centre;
    float yaw = 0, hw = 0, hl = 0;
    std::vector<std::pair<float, float>> crossings;
};

/// A building's footprint, which roof it has and the roof's tint.
struct PlannedBuilding {
    engine::Vec3 centre;
    float yaw = 0, hw = 0, hl = 0;
    int roof = 0;
    SDL_Color tint{255, 255, 255, 255};
};

/// What a district's ground is; it says how it is painted and how many trees grow on it.
enum class GroundKind { Paving, Garden, Yard, Sand, Water };

/// A stretch of a district's ground.
struct PlannedPatch {
    engine::Vec3 centre;
    float yaw = 0, hw = 0, hl = 0;
    SDL_Color color{};
    GroundKind kind = GroundKind::Garden;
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
    std::vector<PlannedPatch> patches;  ///< painted in order: a later one covers an earlier
    std::vector<PlannedRoad> roads;
    std::vector<PlannedBuilding> buildings;
    std::vector<PlannedStop> stops;
    std::vector<PlannedTree> trees;
    std::uint64_t signature = 0;

    bool empty() const { return !has_ground && roads.empty() && buildings.empty(); }
};

/// Whether shapes of this kind belong to the still town (drawn from its picture).
bool is_still(SpriteKind k);

/// The roof (0 flat, 1 gable, 2 hip, 3 garden) of a building in the art role `art`: a kind of
/// building has its own roofs (and takes its colour from its shape); a plain block takes its
/// number's roof (untinted).
int roof_for(engine::WorldShape::Art art, int number);

/// Pavement beside a road, beyond its kerb (world units).
inline constexpr float kPavement = 3.5f;

/// A hash of where the still shapes and stops are; equal signatures give equal plans.
std::uint64_t town_signature(const std::vector<WorldItem>& items,
                             const std::vector<PlannedStop>& stops);

/// Works the plan out from the frame's items and the stops' poses.
TownPlan plan_town(const std::vector<WorldItem>& items, std::vector<PlannedStop> stops);

}  // namespace frontend
