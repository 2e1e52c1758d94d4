/*
 * Reads the town and the buses from JSON into plain structs, and turns centre lines into the lanes
 * driven on them. Both loaders parse the whole document, then pull out fields through a Reader
 * that carries the text put before its errors, and check ranges themselves where a bad number
 * would do harm later. The first bad value throws, so a caller gets a complete result or none. The
 * geometry functions at the end touch no file and work on points from any source.
 */
#include "app/content/content.h"

#include <cmath>

#include "app/content/json_reader.h"

namespace app::content {

using json_read::is_float;
using json_read::json;
using json_read::read_json;
using json_read::Reader;

Town load_town(const std::string& path) {
    json doc = read_json(path);
    Reader r{path};
    Town t;
    t.road_width = r.number(doc, "road_width");
    t.lane_offset = r.number(doc, "lane_offset");
    for (const json& road : r.at(doc, "roads")) {
        // The shape is tested before indexing, because reading a missing element of a const json
        // array is undefined behaviour.
        if (!road.is_array() || road.size() != 2)
            throw ContentError(path + ": a road is not two points");
        t.roads.emplace_back(r.point(road[0], "a road's start"), r.point(road[1], "a road's end"));
    }
    // Read ahead of the levels, which fall back to it.
    t.timer_seconds = r.number(doc, "timer_seconds");
    const json& meter = r.at(doc, "damage_meter");
    t.damage_min = r.number(meter, "min");
    t.damage_max = r.number(meter, "max");
    t.damage_start = r.number(meter, "start");
    // Equal bounds are refused too: a meter from 3 to 3 has no range.
    if (!(t.damage_min < t.damage_max))
        throw ContentError(path + ": the damage meter's range is empty");
    const json& levels = r.at(doc, "levels");
    if (!levels.is_array() || levels.empty()) throw ContentError(path + ": no levels");
    for (size_t i = 0; i < levels.size(); ++i) {
        // Each level gets its own Reader, so an error says which one it is in, counting from 0:
        // "<path>: level 2".
        Reader lr{path + ": level " + std::to_string(i)};
        const json& l = levels[i];
        Level level;
        level.name = lr.text(l, "name");
        level.pick = lr.point(lr.at(l, "pick"), "pick");
        level.drop = lr.point(lr.at(l, "drop"), "drop");
        level.start = lr.points(l, "start", 2);
        level.to_drop = lr.points(l, "to_drop", 2);
        // The check that follows covers the value in use, whether it is the level's own or the
        // town's.
        level.timer_seconds = lr.number_or(l, "timer_seconds", t.timer_seconds);
        if (!(level.timer_seconds > 0)) throw ContentError(lr.where + ": the timer is not above 0");
        t.levels.push_back(std::move(level));
    }
    const json& traffic = r.at(doc, "traffic");
    t.traffic_route = r.points(traffic, "route", 3);
    t.traffic_count = r.whole(traffic, "count");
    t.traffic_speed = r.number(traffic, "speed");
    if (t.traffic_count < 0 || t.traffic_count > 64)
        throw ContentError(path + ": traffic count outside 0..64");
    const json& stopper = r.at(doc, "stoppable_car");
    t.stoppable_route = r.points(stopper, "route", 3);
    t.stoppable_start = r.whole(stopper, "start_index");
    t.stoppable_speed = r.number(stopper, "speed");
    // The size is cast to int so that the comparison stays signed. A route of 4 points accepts 0
    // to 3.
    if (t.stoppable_start < 0 || t.stoppable_start >= static_cast<int>(t.stoppable_route.size()))
        throw ContentError(path + ": the stoppable car's start_index is not a point of its route");
    for (const json& p : r.at(doc, "pedestrians")) {
        Pedestrian ped;
        ped.waypoints = r.points(p, "waypoints", 1);
        ped.speed = r.number_or(p, "speed", 1.3f);
        ped.random = r.flag_or(p, "random", false);
        t.pedestrians.push_back(std::move(ped));
    }
    return t;
}

// Keeps the buses in the order of the file; an empty list is an error, so the result has at least
// one.
std::vector<Vehicle> load_vehicles(const std::string& path) {
    json doc = read_json(path);
    Reader r{path};
    const json& list = r.at(doc, "vehicles");
    if (!list.is_array() || list.empty()) throw ContentError(path + ": no vehicles");
    std::vector<Vehicle> out;
    for (size_t i = 0; i < list.size(); ++i) {
        Reader vr{path + ": vehicle " + std::to_string(i)};
        const json& v = list[i];
        Vehicle veh;
        veh.name = vr.text(v, "name");
        veh.price = vr.whole(v, "price");
        veh.length = vr.number(v, "length");
        veh.width = vr.number(v, "width");
        veh.max_speed = vr.number(v, "max_speed");
        const json& c = vr.at(v, "color");
        // The size is tested before the elements, so c[2] is read only when it exists, and a wrong
        // type is reported as a ContentError rather than by the JSON library.
        if (!c.is_array() || c.size() != 3 || !is_float(c[0]) || !is_float(c[1]) || !is_float(c[2]))
            throw ContentError(vr.where + ": color is not [r, g, b]");
        veh.r = c[0].get<float>();
        veh.g = c[1].get<float>();
        veh.b = c[2].get<float>();
        veh.seats = vr.whole(v, "seats");
        veh.engine = vr.text(v, "engine");
        if (veh.length <= 0 || veh.width <= 0 || veh.max_speed <= 0)
            throw ContentError(vr.where + ": sizes and speed must be positive");
        out.push_back(std::move(veh));
    }
    return out;
}

// Only the difference b - a counts, so where the segment lies does not matter, but swapping the
// points changes the result.
float heading(Point a, Point b) {
    return engine::yaw_of({b.x - a.x, 0, b.z - a.z});
}

// Gives one lane point for each centre point, in the same order, or nothing for fewer than two.
// With centre (0,0), (0,10), (10,10) and offset 3, the first segment's right is +x and the
// second's is -z, so the lane is (3,0), (3,7), (10,7).
std::vector<engine::Vec3> lane_path(const std::vector<Point>& centre, float offset) {
    std::vector<engine::Vec3> out;
    if (centre.size() < 2) return out;
    // Unit vector to the right of a → b: the direction (dx, dz) turned a quarter becomes (dz,
    // -dx). Two equal points give zero instead of a division by zero; at a corner the other
    // segment's offset then applies alone.
    auto right_of = [](Point a, Point b) {
        float dx = b.x - a.x, dz = b.z - a.z;
        float len = std::sqrt(dx * dx + dz * dz);
        if (len == 0) return engine::Vec3{};
        return engine::Vec3{dz / len, 0, -dx / len};
    };
    auto at = [](Point p) { return engine::Vec3{p.x, 0, p.z}; };
    out.push_back(at(centre[0]) + right_of(centre[0], centre[1]) * offset);
    // Inner points only: the two ends have a single segment each and are offset straight from it.
    // With two points the loop does not run.
    for (size_t i = 1; i + 1 < centre.size(); ++i) {
        engine::Vec3 ra = right_of(centre[i - 1], centre[i]);
        engine::Vec3 rb = right_of(centre[i], centre[i + 1]);
        // Where the two offset lines meet: (ra + rb) / (1 + ra.rb) is 1 straight on and the
        // diagonal at a right angle. (A U-turn has no such point; it keeps the corner.)
        float meet = 1 + ra.x * rb.x + ra.z * rb.z;
        // Straight on, ra equals rb and meet is 2, so an offset of 3 gives 2·ra·(3/2), exactly 3
        // to the right. The threshold keeps the division away from zero when the road doubles
        // back.
        out.push_back(at(centre[i]) +
                      (meet > 1e-3f ? (ra + rb) * (offset / meet) : engine::Vec3{}));
    }
    size_t n = centre.size();
    out.push_back(at(centre[n - 1]) + right_of(centre[n - 2], centre[n - 1]) * offset);
    return out;
}

}  // namespace app::content
