#pragma once
// Scene content read from assets/scenes/: the town with its levels, traffic
// and pedestrians, and the buses. Loading checks every value and throws
// ContentError naming the file and the field, so a damaged content file
// stops a run with a clear message instead of a broken scene.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace app::content {

struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A point of the ground plane, [x, z].
struct Point {
    float x = 0, z = 0;
};

struct Level {
    std::string name;
    Point pick;                  ///< pick-up stop, on the centre line of its road
    Point drop;                  ///< drop-off stop
    std::vector<Point> start;    ///< centre line from the start to the pick-up stop
    std::vector<Point> to_drop;  ///< centre line from the pick-up to the drop-off stop
    float timer_seconds = 200;   ///< the level timer's start; the town's when not given
};

struct Pedestrian {
    std::vector<Point> waypoints;
    float speed = 1.3f;
    bool random = false;
};

struct Town {
    float road_width = 12;
    float lane_offset = 3;
    std::vector<std::pair<Point, Point>> roads;
    float timer_seconds = 200;
    float damage_min = 0, damage_max = 3, damage_start = 3;
    std::vector<Level> levels;
    std::vector<Point> traffic_route;
    int traffic_count = 0;
    float traffic_speed = 7;
    std::vector<Point> stoppable_route;
    int stoppable_start = 0;
    float stoppable_speed = 4;
    std::vector<Pedestrian> pedestrians;
};

struct Vehicle {
    std::string name;
    int price = 0;
    float length = 10, width = 2.6f, max_speed = 12;
    float r = 1, g = 1, b = 1;
    int seats = 30;
    std::string engine;
};

Town load_town(const std::string& path);
std::vector<Vehicle> load_vehicles(const std::string& path);

/// The right-hand lane of a centre line: each segment moved `offset` to its
/// right, corners where consecutive lanes meet.
std::vector<engine::Vec3> lane_path(const std::vector<Point>& centre, float offset);
/// Yaw in degrees of the segment a → b.
float heading(Point a, Point b);

}  // namespace app::content
