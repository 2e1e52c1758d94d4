/*
 * Turns a frame's shapes into a plan of the parts that stand still: ground, roads with their
 * crossings, buildings, and trees scattered over the free land. plan_town sorts the items into
 * lists first, then works out crossings from the complete road list, and plants trees last,
 * because a tree has to keep clear of everything already placed. Nothing here holds state between
 * calls, and the randomness comes from hashing grid cells, so the same items and stops give the
 * same plan. town_signature lets a caller detect a changed layout without building the plan.
 */
#include "frontend/town_plan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/painter.h"
#include "platform/engine/game_object.h"
#include "platform/engine/view.h"

namespace frontend {
namespace {

constexpr float kTreeGrid = 8;

// The running hash is shifted into each step, so the order of the values matters: mixing 1 then 2
// differs from mixing 2 then 1.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// Rounds to sixteenths of a unit, so float jitter below that step mostly leaves the signature
// alone: 1.03 and 1.00 both give 16, while 1.04 gives 17. Going through a signed integer keeps
// negative coordinates well defined.
std::uint64_t bits(float f) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(f * 16)));
}

// A repeatable number in 0..1 for a grid cell and a purpose.
float cell_random(int i, int j, int salt) {
    std::uint64_t h = mix(mix(mix(0, static_cast<std::uint64_t>(i)), static_cast<std::uint64_t>(j)),
                          static_cast<std::uint64_t>(salt));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<float>(h % 10000) / 10000.0f;
}

// Turns the point into the rectangle's own axes, which leaves two plain comparisons whatever the
// yaw. The margin widens all four sides, and a point exactly on the edge counts as inside.
bool inside(engine::Vec3 p, engine::Vec3 c, float yaw, float hw, float hl, float margin) {
    engine::Vec3 d = engine::rotate_yaw(p - c, -yaw);
    return std::abs(d.x) <= hw + margin && std::abs(d.z) <= hl + margin;
}

// Trees a cell of each ground grows, out of a hundred: the grass between the districts
// first, then paving, gardens, a yard, sand and water.
constexpr float kTreesOnGrass = 0.42f;
// Indexed by the numeric value of GroundKind, so the entries must stay in the enum's order and a
// new kind needs an entry here.
constexpr float kTreesOn[] = {0.07f, 0.55f, 0.04f, 0.10f, 0.0f};

using Art = engine::WorldShape::Art;

GroundKind ground_of(Art art) {
    switch (art) {
        case Art::Paving:
            return GroundKind::Paving;
        case Art::Yard:
            return GroundKind::Yard;
        case Art::Sand:
            return GroundKind::Sand;
        case Art::Water:
            return GroundKind::Water;
        default:
            return GroundKind::Garden;
    }
}

// Where road b's centre line crosses road a's, as an interval along a; false when they miss.
bool crossing(const PlannedRoad& a, const PlannedRoad& b, std::pair<float, float>& out) {
    engine::Vec3 da = engine::yaw_forward(a.yaw), db = engine::yaw_forward(b.yaw);
    float cross = da.x * db.z - da.z * db.x;
    // For unit directions this is the sine of the angle between the roads. Below 0.05, about three
    // degrees, they count as parallel, which also keeps the divisions below away from zero.
    if (std::abs(cross) < 0.05f) return false;
    engine::Vec3 d = b.centre - a.centre;
    // t and u are the distances from each road's centre to the point where the centre lines meet;
    // the roads cross only if both fall within their half lengths.
    float t = (d.x * db.z - d.z * db.x) / cross;
    float u = (d.x * da.z - d.z * da.x) / cross;
    if (std::abs(t) > a.hl || std::abs(u) > b.hl) return false;
    // A slanted road covers more of the one it crosses: with a half width of 4 and a 30 degree
    // angle, half is 4 / 0.5 = 8. The interval is not clipped to the end of a.
    float half = b.hw / std::abs(cross);
    out = {t - half, t + half};
    return true;
}

}  // namespace

bool is_still(SpriteKind k) {
    return k == SpriteKind::Grass || k == SpriteKind::GroundPatch || k == SpriteKind::Road ||
           k == SpriteKind::Building;
}

int roof_for(Art art, int number) {
    const int n = std::max(0, number);
    switch (art) {
        case Art::Tower:
            return n % 3 == 0 ? 3 : 0;  // a garden on every third
        case Art::House:
            return 1 + n % 2;
        case Art::Shed:
            return 0;
        case Art::Cottage:
            return n % 3 == 0 ? 1 : 2;
        default:
            return n % 4;
    }
}

std::uint64_t town_signature(const std::vector<WorldItem>& items,
                             const std::vector<PlannedStop>& stops) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const WorldItem& it : items) {
        // Moving shapes are left out, otherwise the signature would change as they travel.
        if (!is_still(it.kind)) continue;
        for (float f : {it.pos.x, it.pos.z, it.yaw, it.hw, it.hl}) h = mix(h, bits(f));
        h = mix(h, static_cast<std::uint64_t>(it.kind));
    }
    for (const PlannedStop& s : stops)
        for (float f : {s.at.x, s.at.z, s.yaw}) h = mix(h, bits(f));
    return h;
}

TownPlan plan_town(const std::vector<WorldItem>& items, std::vector<PlannedStop> stops) {
    TownPlan plan;
    // Must come before the next line, which moves the stops away.
    plan.signature = town_signature(items, stops);
    plan.stops = std::move(stops);
    // The bounds start inside out so that the first extend sets all four. They stay that way
    // without grass, which is why planting is skipped in that case.
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    auto extend = [&](engine::Vec3 c, float r) {
        x0 = std::min(x0, c.x - r);
        x1 = std::max(x1, c.x + r);
        z0 = std::min(z0, c.z - r);
        z1 = std::max(z1, c.z + r);
    };
    for (const WorldItem& it : items) {
        switch (it.kind) {
            case SpriteKind::Grass:
                plan.has_ground = true;
                plan.grass = to_sdl(it.shape->color);
                plan.grass.a = 255;
                extend(it.pos, std::max(it.hw, it.hl));
                break;
            case SpriteKind::Road:
                plan.roads.push_back({it.pos, it.yaw, it.hw, it.hl, {}});
                break;
            case SpriteKind::GroundPatch:
                plan.patches.push_back({it.pos, it.yaw, it.hw, it.hl, to_sdl(it.shape->color),
                                        ground_of(it.shape->art)});
                plan.patches.back().color.a = 255;
                break;
            case SpriteKind::Building: {
                SDL_Color tint{255, 255, 255, 255};
                if (it.shape->art != Art::Building) {
                    tint = to_sdl(it.shape->color);
                    tint.a = 255;
                }
                plan.buildings.push_back(
                    {it.pos, it.yaw, it.hw, it.hl, roof_for(it.shape->art, it.number), tint});
                break;
            }
            default:
                break;
        }
    }
    // Each pair is tested from both sides, since an interval is measured along the road that owns
    // it. Sorting then orders the intervals by their start; overlapping ones are not merged.
    for (PlannedRoad& a : plan.roads) {
        for (const PlannedRoad& b : plan.roads) {
            std::pair<float, float> c;
            if (&a != &b && crossing(a, b, c)) a.crossings.push_back(c);
        }
        std::sort(a.crossings.begin(), a.crossings.end());
    }
    if (!plan.has_ground) return plan;

    // Trees wherever the grass is free: not on a road or its pavement, a building or a stop.
    for (int i = static_cast<int>(std::floor(x0 / kTreeGrid)); i * kTreeGrid < x1; ++i)
        for (int j = static_cast<int>(std::floor(z0 / kTreeGrid)); j * kTreeGrid < z1; ++j) {
            const engine::Vec3 cell{(i + 0.5f) * kTreeGrid, 0, (j + 0.5f) * kTreeGrid};
            const PlannedPatch* ground = nullptr;
            // No early exit: the last patch that holds the cell's centre wins, matching the order
            // in which patches are painted.
            for (const PlannedPatch& g : plan.patches)
                if (inside(cell, g.centre, g.yaw, g.hw, g.hl, 0)) ground = &g;
            const float share = ground ? kTreesOn[static_cast<int>(ground->kind)] : kTreesOnGrass;
            // Each decision about a cell uses its own salt, so the draws differ from one another
            // yet repeat on every run. On grass, a draw of 0.30 plants a tree and 0.57 leaves the
            // cell empty.
            if (cell_random(i, j, 1) > share) continue;
            // Pines by the sea, round trees and bushes elsewhere.
            const bool sandy = ground && ground->kind == GroundKind::Sand;
            // Away from sand about a quarter are bushes; of the rest 35 in 100 are pines, leaving
            // roughly half of the total as round trees.
            const int kind = sandy ? 1
                             : cell_random(i, j, 2) < 0.25f
                                 ? 2
                                 : (cell_random(i, j, 3) < 0.35f ? 1 : 0);
            const float size =
                kind == 2 ? 3.0f + 1.5f * cell_random(i, j, 4) : 5.5f + 3.0f * cell_random(i, j, 4);
            // Shifts the tree by at most 2 units on each axis, which breaks up the grid yet keeps
            // the centres of neighbouring cells' trees about 4 units apart or more.
            engine::Vec3 p{(i + 0.5f) * kTreeGrid + (cell_random(i, j, 5) - 0.5f) * 4, 0,
                           (j + 0.5f) * kTreeGrid + (cell_random(i, j, 6) - 0.5f) * 4};
            if (p.x - size / 2 < x0 || p.x + size / 2 > x1 || p.z - size / 2 < z0 ||
                p.z + size / 2 > z1)
                continue;
            // The clearances include the tree's radius, so its crown stays clear and not just its
            // trunk. For a road of half width 4 and a tree 6 across, that is 4 + 3.5 + 3 + 0.5 =
            // 11 units from the centre line.
            bool free = true;
            for (const PlannedRoad& r : plan.roads)
                free = free && !inside(p, r.centre, r.yaw, r.hw + kPavement, r.hl + kPavement,
                                       size / 2 + 0.5f);
            for (const PlannedBuilding& b : plan.buildings)
                free = free && !inside(p, b.centre, b.yaw, b.hw, b.hl, size / 2 + 1);
            for (const PlannedStop& s : plan.stops)
                free = free && std::hypot(p.x - s.at.x, p.z - s.at.z) > 16;
            if (free) plan.trees.push_back({p, size, kind});
        }
    return plan;
}

}  // namespace frontend
