/*
 * Fills the land between the roads with ground patches, buildings, extra traffic and a component
 * that watches street life far from the camera. Buildings come from a lot grid laid over each
 * district: repeatable draws decide whether a lot is built on and how large, then the footprint is
 * dropped if it meets water, a road, a walker's path or a stop. The same data therefore gives the
 * same town on each run. The distance watch looks its objects up by name, so it has to run after
 * the traffic and the pedestrians have been created.
 */
#include "app/scenes/town_quarters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/scenes/scene_common.h"
#include "game/mission/ai_character.h"
#include "game/mission/building_crash.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/distant_sleep.h"
#include "platform/vehicles/drive_controller.h"
#include "platform/vehicles/traffic_route.h"

namespace app::scenes {

using content::Area;
using content::BuildingStyle;
using content::Ground;
using content::Point;
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::WorldShape;
using Art = engine::WorldShape::Art;

namespace {

// From a road's centre line to where a building may stand: the half road, the kerb, the
// pavement and a metre of verge.
constexpr float kRoadClearance = 6 + 0.45f + 3.5f + 1.0f;
// A stop's platform: from its lane point 3 to 12 units towards the kerb, 9 either way along.
constexpr float kPlatformNear = 3, kPlatformFar = 12, kPlatformHalf = 9;
// Extra space kept free on each side of a platform when a footprint is tested against it.
constexpr float kPlatformMargin = 3;
constexpr float kPathClearance = 1.5f;  // a walker's path and the nearest wall
constexpr float kWorldEdge = 196;       // the ground is 400 units a side

// The look and the lot measures of one building style. Each largest footprint is smaller than the
// lot, so neighbours in a district cannot touch: towers of at most 21 on lots of 25 stay 4 units
// apart or more. Keep that when changing the numbers.
struct Style {
    const char* name;    // object name prefix: what the window draws it as
    float lot;           // lot grid, units
    float min_w, max_w;  // footprint across and along, units
    float min_l, max_l;
    float empty;  // share of lots left open (a plaza, a garden, a yard)
    Color tints[4];
};

const Style& style_of(BuildingStyle s) {
    static const Style kTowers{"Tower_", 25, 16, 21, 16, 21, 0.18f,
                               {{0.78f, 0.82f, 0.90f, 1}, {0.70f, 0.72f, 0.78f, 1},
                                {0.86f, 0.84f, 0.80f, 1}, {0.62f, 0.70f, 0.80f, 1}}};
    static const Style kHouses{"House_", 15, 8, 10, 9, 11, 0.22f,
                               {{0.92f, 0.52f, 0.42f, 1}, {0.74f, 0.46f, 0.36f, 1},
                                {0.95f, 0.70f, 0.45f, 1}, {0.62f, 0.38f, 0.34f, 1}}};
    static const Style kSheds{"Shed_", 34, 22, 28, 15, 21, 0.15f,
                              {{0.80f, 0.82f, 0.84f, 1}, {0.56f, 0.70f, 0.72f, 1},
                               {0.78f, 0.55f, 0.40f, 1}, {0.66f, 0.68f, 0.66f, 1}}};
    static const Style kCottages{"Cottage_", 17, 8, 11, 8, 10, 0.3f,
                                 {{0.98f, 0.98f, 0.96f, 1}, {0.70f, 0.84f, 0.95f, 1},
                                  {0.98f, 0.90f, 0.74f, 1}, {0.60f, 0.78f, 0.86f, 1}}};
    switch (s) {
        case BuildingStyle::Towers: return kTowers;
        case BuildingStyle::Houses: return kHouses;
        case BuildingStyle::Sheds: return kSheds;
        case BuildingStyle::Cottages: return kCottages;
    }
    // Reached only by a value outside the enumerators; houses then stand in.
    return kHouses;
}

const char* ground_name(Ground g) {
    switch (g) {
        case Ground::Paving: return "Paving_";
        case Ground::Garden: return "Garden_";
        case Ground::Yard: return "Yard_";
        case Ground::Sand: return "Sand_";
        case Ground::Water: return "Water_";
    }
    return "Garden_";
}

Art ground_art(Ground g) {
    switch (g) {
        case Ground::Paving: return Art::Paving;
        case Ground::Garden: return Art::Garden;
        case Ground::Yard: return Art::Yard;
        case Ground::Sand: return Art::Sand;
        case Ground::Water: return Art::Water;
    }
    return Art::Garden;
}

Art building_art(BuildingStyle s) {
    switch (s) {
        case BuildingStyle::Towers: return Art::Tower;
        case BuildingStyle::Houses: return Art::House;
        case BuildingStyle::Sheds: return Art::Shed;
        case BuildingStyle::Cottages: return Art::Cottage;
    }
    return Art::House;
}

Color ground_color(Ground g) {
    switch (g) {
        case Ground::Paving: return {0.70f, 0.58f, 0.50f, 1};
        case Ground::Garden: return {0.38f, 0.62f, 0.31f, 1};
        case Ground::Yard: return {0.47f, 0.44f, 0.38f, 1};
        case Ground::Sand: return {0.87f, 0.80f, 0.62f, 1};
        case Ground::Water: return {0.23f, 0.47f, 0.67f, 1};
    }
    return {0.38f, 0.62f, 0.31f, 1};
}

// `v * k` wrapped to 32 bits as a signed product would be, widened with its sign: the same
// bits on every processor, with no signed overflow.
std::uint64_t spread(int v, std::uint32_t k) {
    const auto wrapped = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * k);
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(wrapped));
}

// A repeatable number in 0..1 for a lot and a purpose.
float lot_random(int i, int j, int salt) {
    // Each input is multiplied by its own constant, so that swapping i and j gives another number
    // in general. A different salt gives a separate draw for the same lot, which keeps its size
    // from following from whether it is built on.
    std::uint64_t h = spread(i, 73856093u) ^ spread(j, 19349663u) ^ spread(salt, 83492791u);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    // The remainder is at most 9999, so the result stays below 1; the choice of a tint relies on
    // that.
    return static_cast<float>(h % 10000) / 10000.0f;
}

// Whether a segment comes within `gap` of an upright rectangle: the segment is walked in
// steps of a unit, which is finer than any gap asked for.
bool segment_near(Point a, Point b, const Area& r, float gap) {
    // Most lots lie far from most roads and paths: a segment whose box, grown by the gap and a
    // margin, misses the rectangle cannot have a step point near it. The walk's points stray
    // from the segment's box only by rounding, far less than the margin, so the answer is the
    // one the walk would give. (A comparison with a NaN is false and leaves it to the walk.)
    const float margin = gap + 1.0f + 1e-5f * (std::abs(a.x) + std::abs(b.x) + std::abs(a.z) +
                                               std::abs(b.z));
    if (r.min.x - std::max(a.x, b.x) > margin || std::min(a.x, b.x) - r.max.x > margin ||
        r.min.z - std::max(a.z, b.z) > margin || std::min(a.z, b.z) - r.max.z > margin)
        return false;
    const float len = std::hypot(b.x - a.x, b.z - a.z);
    // Rounding up keeps a step at one unit or less: a length of 10.4 gives 11 steps and 12 points.
    // The minimum of 1 keeps a segment of zero length from dividing by zero below.
    const int steps = std::max(1, static_cast<int>(std::ceil(len)));
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const Point p{a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
        // Distance to the rectangle along each axis, zero while the point lies between its sides.
        // A point inside has both at zero and so counts as near for any positive gap.
        const float dx = std::max({r.min.x - p.x, 0.0f, p.x - r.max.x});
        const float dz = std::max({r.min.z - p.z, 0.0f, p.z - r.max.z});
        if (std::hypot(dx, dz) < gap) return true;
    }
    return false;
}

// Whether a stop's platform, with a margin, overlaps an upright rectangle (its corners'
// box, turned into the platform's frame, against the platform).
bool on_platform(const StopSite& s, const Area& r) {
    const float cx = (r.min.x + r.max.x) / 2, cz = (r.min.z + r.max.z) / 2;
    const float hx = (r.max.x - r.min.x) / 2, hz = (r.max.z - r.min.z) / 2;
    // Turning the offset back by the stop's yaw puts it in the platform's frame, where x runs
    // across the lane and z along it, so the test below can compare each axis by itself.
    const Vec3 d = engine::rotate_yaw({cx - s.at.x, 0, cz - s.at.z}, -s.yaw);
    const float rad = engine::to_radians(s.yaw);
    const float c = std::abs(std::cos(rad)), si = std::abs(std::sin(rad));
    // Half sizes of the box around the turned rectangle. With hx = 10 and hz = 5, a yaw of 90
    // degrees swaps them to 5 and 10. At slanted angles this box is larger than the rectangle, so
    // the test may refuse a lot that just clears the platform, but does not miss an overlap.
    const float ex = hx * c + hz * si, ez = hx * si + hz * c;  // the rectangle in that frame
    // The platform lies to one side of the lane point, with its middle at 7.5 and a half width of
    // 4.5. At yaw 0, a rectangle with hx = 10 is refused while its centre is less than 17.5 units
    // from that middle across the lane.
    const float mid = (kPlatformNear + kPlatformFar) / 2, half = (kPlatformFar - kPlatformNear) / 2;
    return std::abs(d.x - mid) < half + ex + kPlatformMargin &&
           std::abs(d.z) < kPlatformHalf + ez + kPlatformMargin;
}

// Positions are centres while an area holds corners, hence the halving. The patch gets a shape but
// no collider, so ground, water included, does not block a vehicle by itself.
GameObject& patch(GameObject& parent, const std::string& name, const Area& a, Ground g) {
    GameObject& o = parent.create_child(name);
    o.set_position({(a.min.x + a.max.x) / 2, 0, (a.min.z + a.max.z) / 2});
    o.add_component<WorldShape>(WorldShape::Kind::Box, a.max.x - a.min.x, a.max.z - a.min.z,
                                ground_color(g), 0)
        .art = ground_art(g);
    return o;
}

}  // namespace

// Each level adds its pick-up and then its drop, so level n has entries 2n and 2n + 1. The yaw is
// that of the last leg driven to the stop, and the point is moved sideways from the centre line
// into the lane. Both routes need at least two points, as the last two are read without a check.
std::vector<StopSite> stop_sites(const content::Town& town) {
    std::vector<StopSite> out;
    auto site = [&](Point at, Point from, Point to) {
        const float yaw = content::heading(from, to);
        const Vec3 lane = Vec3{at.x, 0, at.z} + engine::rotate_yaw({town.lane_offset, 0, 0}, yaw);
        out.push_back({{lane.x, lane.z}, yaw});
    };
    for (const content::Level& l : town.levels) {
        site(l.pick, l.start[l.start.size() - 2], l.start.back());
        site(l.drop, l.to_drop[l.to_drop.size() - 2], l.to_drop.back());
    }
    return out;
}

bool build_districts(GameObject& world, const content::Town& town,
                     const content::Districts& districts) {
    // Checked before anything is created, so a false result leaves the world untouched.
    if (districts.districts.empty()) return false;
    GameObject& grounds = world.create_child("Districts");
    // One counter runs through both loops, so a district and a loose patch never get the same
    // number.
    int n = 0;
    for (const content::District& d : districts.districts)
        patch(grounds, ground_name(d.ground) + std::to_string(n++), d.area, d.ground);
    for (const content::GroundPatch& g : districts.grounds)
        patch(grounds, ground_name(g.ground) + std::to_string(n++), g.area, g.ground);

    // The town's pedestrians give open paths, while the districts' walkers go round, their last
    // waypoint joined to the first: three waypoints make two segments in the first case and three
    // in the second.
    std::vector<std::pair<Point, Point>> paths;
    for (const content::Pedestrian& p : town.pedestrians)
        for (size_t i = 0; i + 1 < p.waypoints.size(); ++i)
            paths.emplace_back(p.waypoints[i], p.waypoints[i + 1]);
    for (const content::Pedestrian& p : districts.walkers)
        for (size_t i = 0; i < p.waypoints.size(); ++i)
            paths.emplace_back(p.waypoints[i], p.waypoints[(i + 1) % p.waypoints.size()]);
    const std::vector<StopSite> stops = stop_sites(town);
    // The comparisons are strict, so a footprint that only touches the water's edge is not wet.
    auto wet = [&](const Area& r) {
        for (const content::GroundPatch& g : districts.grounds)
            if (g.ground == Ground::Water && r.max.x > g.area.min.x && r.min.x < g.area.max.x &&
                r.max.z > g.area.min.z && r.min.z < g.area.max.z)
                return true;
        return false;
    };

    GameObject& buildings = world.create_child("Buildings");
    // k numbers the buildings that are really placed; di numbers the districts from 1 for the
    // draws.
    int k = 0, di = 0;
    for (const content::District& d : districts.districts) {
        const Style& st = style_of(d.style);
        ++di;
        for (int i = 0; d.area.min.x + st.lot * static_cast<float>(i) < d.area.max.x; ++i)
            for (int j = 0; d.area.min.z + st.lot * static_cast<float>(j) < d.area.max.z; ++j) {
                // The district number shifts the column by hundreds, so two districts do not
                // repeat each other's pattern as long as each has fewer than 100 columns. A draw
                // depends on the lot alone, so moving a road changes which lots are free but not
                // the sizes on the others.
                if (lot_random(i + 100 * di, j, 1) < st.empty) continue;
                // A draw of 0.5 for a tower gives 16 + 5 * 0.5 = 18.5 units.
                const float w = st.min_w + (st.max_w - st.min_w) * lot_random(i + 100 * di, j, 2);
                const float l = st.min_l + (st.max_l - st.min_l) * lot_random(i + 100 * di, j, 3);
                const Point c{d.area.min.x + st.lot * (static_cast<float>(i) + 0.5f),
                              d.area.min.z + st.lot * (static_cast<float>(j) + 0.5f)};
                const Area r{{c.x - w / 2, c.z - l / 2}, {c.x + w / 2, c.z + l / 2}};
                // The grid's last row or column may stick out of the district; a footprint that
                // does not fit entirely is dropped, not cut.
                if (!d.area.contains(r.min) || !d.area.contains(r.max)) continue;
                if (std::max({std::abs(r.min.x), std::abs(r.max.x), std::abs(r.min.z),
                              std::abs(r.max.z)}) > kWorldEdge || wet(r))
                    continue;
                // Once one test fails, the short circuit skips the costly part of those that
                // remain.
                bool clear = true;
                for (const auto& [a, b] : town.roads)
                    clear = clear && !segment_near(a, b, r, kRoadClearance);
                for (const auto& [a, b] : paths)
                    clear = clear && !segment_near(a, b, r, kPathClearance);
                for (const StopSite& s : stops) clear = clear && !on_platform(s, r);
                if (!clear) continue;
                GameObject& b = buildings.create_child(st.name + std::to_string(k));
                b.set_position({c.x, 0, c.z});
                // The name above was built from k before it goes up here, so a building's name and
                // its art number agree.
                give_art(b.add_component<WorldShape>(
                             WorldShape::Kind::Box, w, l,
                             st.tints[static_cast<int>(lot_random(i, j, 4) * 4) % 4], 4),
                         building_art(d.style), k++);
                // The collider takes the drawn footprint's w and l; change them together, or the
                // bus will hit walls that are not where they are seen.
                b.add_component<physics::BoxCollider>(Vec3{w, 4, l});
                b.set_tag(BuildingCrash::kTag);
            }
    }
    return true;
}

// The caller passes the first free car number, and numbering runs on from loop to loop.
void build_district_traffic(GameObject& traffic, const content::Town& town,
                            const content::Districts& districts, int first_car) {
    static const Color kPaints[] = {{0.9f, 0.9f, 0.9f, 1},   {0.2f, 0.4f, 0.8f, 1},
                                    {0.8f, 0.2f, 0.2f, 1},   {0.2f, 0.6f, 0.3f, 1},
                                    {0.95f, 0.75f, 0.2f, 1}, {0.3f, 0.3f, 0.35f, 1}};
    int number = first_car;
    for (const content::TrafficLoop& loop : districts.traffic) {
        vehicles::TrafficRoute route;
        route.waypoints = content::lane_path(loop.route, town.lane_offset);
        route.count = loop.count;
        route.target_speed = loop.speed;
        route.first_number = number;
        route.decorate = [](GameObject& car, int) {
            // Used without a null check: it relies on a spawned car having its AIDriver before it
            // is decorated.
            car.get_component<vehicles::AIDriver>()->yield_tags = kGiveWayTo;
        };
        // The number goes up by the cars that spawn returned, not by the loop's count, and it also
        // picks the paint: car 10 gets paint 10 % 6 = 4.
        for (GameObject* car : route.spawn(traffic.engine(), &traffic)) {
            give_art(car->add_component<WorldShape>(WorldShape::Kind::Box, 2.0f, 4.5f,
                                                    kPaints[number % 6], 6),
                     Art::TrafficCar, number);
            ++number;
        }
    }
}

// Only children present at the time of the call are watched, so cars or walkers added later are
// left out. If one of the three named objects is missing, nothing is created.
void rest_far_from_camera(engine::Scene& scene) {
    GameObject* camera = scene.find("Bus_Camera_Follow");
    GameObject* traffic = scene.find("Traffic");
    GameObject* people = scene.find("Pedestrians");
    if (!camera || !traffic || !people) return;
    auto& rest = scene.create("StreetLife").add_component<vehicles::DistantSleep>();
    rest.centre = camera;
    for (auto& car : traffic->children()) {
        // This car is left out of the watch, wherever the camera is.
        if (car->name() == "StoppableCar") continue;
        auto* ai = car->get_component<vehicles::AIDriver>();
        auto* drive = car->get_component<vehicles::DriveController>();
        if (ai && drive)
            rest.watch(*car, {ai, drive}, car->get_component<physics::RigidBody>(), ai);
    }
    // Walkers are registered with their own script alone and no rigid body.
    for (auto& walker : people->children())
        if (auto* ai = walker->get_component<Ai_Character>()) rest.watch(*walker, {ai}, nullptr);
}

}  // namespace app::scenes
