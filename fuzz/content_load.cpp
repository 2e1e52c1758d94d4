// Arbitrary bytes as a scene content file: the first byte picks the town or the buses, the
// rest is the file. Loading either returns content the scenes can build on or throws
// ContentError; no other exception, and no value the scenes would choke on: every number
// finite, every count and index in its range.
//
// Seeds: fuzz/corpus/content_load/ (the shipped town and buses, each behind a leading byte).

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/content/content.h"
#include "fuzz/fuzz_checks.h"

namespace {

using namespace app::content;
using fuzz::require;

bool finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.z);
}

bool finite(const std::vector<Point>& points) {
    for (Point p : points) {
        if (!finite(p)) return false;
    }
    return true;
}

void check(const Town& t) {
    require(std::isfinite(t.road_width) && std::isfinite(t.lane_offset) &&
            std::isfinite(t.timer_seconds) && std::isfinite(t.traffic_speed) &&
            std::isfinite(t.stoppable_speed));
    require(std::isfinite(t.damage_min) && std::isfinite(t.damage_max) &&
            std::isfinite(t.damage_start) && t.damage_min < t.damage_max);
    for (const auto& [a, b] : t.roads) require(finite(a) && finite(b));
    require(!t.levels.empty());
    for (const Level& l : t.levels) {
        require(finite(l.pick) && finite(l.drop));
        require(l.start.size() >= 2 && finite(l.start));
        require(l.to_drop.size() >= 2 && finite(l.to_drop));
    }
    require(t.traffic_route.size() >= 3 && finite(t.traffic_route));
    require(t.traffic_count >= 0 && t.traffic_count <= 64);
    require(t.stoppable_route.size() >= 3 && finite(t.stoppable_route));
    require(t.stoppable_start >= 0 &&
            static_cast<std::size_t>(t.stoppable_start) < t.stoppable_route.size());
    for (const Pedestrian& p : t.pedestrians) {
        require(!p.waypoints.empty() && finite(p.waypoints) && std::isfinite(p.speed));
    }
}

void check(const std::vector<Vehicle>& buses) {
    require(!buses.empty());
    for (const Vehicle& v : buses) {
        require(std::isfinite(v.length) && v.length > 0);
        require(std::isfinite(v.width) && v.width > 0);
        require(std::isfinite(v.max_speed) && v.max_speed > 0);
        require(std::isfinite(v.r) && std::isfinite(v.g) && std::isfinite(v.b));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The loaders read a path; one file per process, rewritten for every input.
    static const std::string path = "/tmp/fuzz_content_" + std::to_string(getpid()) + ".json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
        require(out.good());
    }
    try {
        if (data[0] & 1) {
            check(load_vehicles(path));
        } else {
            check(load_town(path));
        }
    } catch (const ContentError&) {
        // The expected way to turn down a damaged file.
    }
    return 0;
}
