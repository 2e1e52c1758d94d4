#pragma once
// The town's districts and the life on its streets, read from
// assets/scenes/districts.json beside the town: what each quarter is built as
// (its ground and its kind of buildings), ground that belongs to no quarter
// (the beach, the sea), the traffic loops of the inner roads and the people
// walking the pavements and the crossings. A town without the file is the bare
// grid; a damaged file throws ContentError naming the file and the field.
#include <string>
#include <vector>

#include "app/content/content.h"

namespace app::content {

/// What a stretch of ground is; the window draws each its own way.
enum class Ground { Paving, Garden, Yard, Sand, Water };

/// What a district builds on its blocks.
enum class BuildingStyle { Towers, Houses, Sheds, Cottages };

/// A rectangle of the ground plane, corners [x0, z0] .. [x1, z1] with x0 < x1, z0 < z1.
struct Area {
    Point min, max;
    bool contains(Point p) const {
        return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z;
    }
};

struct District {
    std::string name;
    Area area;
    Ground ground = Ground::Garden;
    BuildingStyle style = BuildingStyle::Houses;
};

struct GroundPatch {
    Area area;
    Ground ground = Ground::Sand;
};

struct TrafficLoop {
    std::vector<Point> route;  ///< road centre line, driven in the right lane, back to its start
    int count = 0;
    float speed = 7;
};

struct Districts {
    std::vector<District> districts;
    std::vector<GroundPatch> grounds;
    std::vector<TrafficLoop> traffic;
    std::vector<Pedestrian> walkers;
};

/// Reads `path`; an absent file gives no districts.
Districts load_districts(const std::string& path);

/// The district a point lies in, or nullptr.
const District* district_at(const Districts& d, Point p);

}  // namespace app::content
