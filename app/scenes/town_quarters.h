#pragma once
// The districts of the mission's town and the life on its streets: each
// quarter's ground and buildings (solid, so the bus cannot cut through them),
// the beach and the sea, the traffic loops of the inner roads and the people on
// the pavements and crossings. Buildings keep clear of the roads and their
// pavements, of every stop's platform and of every walker's path.
#include <string>
#include <vector>

#include "app/content/districts.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app::scenes {

/// Where a stop's platform lies: its lane point and facing (the platform is on the right).
struct StopSite {
    content::Point at;
    float yaw = 0;
};

/// The stops of every level of `town`, as their bays are placed.
std::vector<StopSite> stop_sites(const content::Town& town);

/// Grounds under "World/Districts" and buildings under "World/Buildings"; false (nothing
/// built) when there are no districts, so the town keeps its plain blocks.
bool build_districts(engine::GameObject& world, const content::Town& town,
                     const content::Districts& districts);

/// The traffic loops' cars under `traffic`, numbered from `first_car` on.
void build_district_traffic(engine::GameObject& traffic, const content::Town& town,
                            const content::Districts& districts, int first_car);

/// Lets the traffic and the walkers far from the mission's camera rest (the car to stop
/// always drives): what the player cannot see costs nothing.
void rest_far_from_camera(engine::Scene& scene);

/// The tag of people on foot: traffic stops for them.
inline constexpr const char* kWalkerTag = "Walker";
/// What traffic gives way to in the lane ahead, besides other traffic: the bus, people on foot.
inline const std::vector<std::string> kGiveWayTo{"Player", kWalkerTag};

}  // namespace app::scenes
