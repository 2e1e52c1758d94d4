/*
 * Loads the town's districts, ground patches, extra traffic loops and walkers from an optional
 * JSON file, and finds the district a point lies in. Once the file exists, all four lists must be
 * there, though each may be empty. Every item is read through a Reader labelled with its kind and
 * index, while small helpers check shapes and turn words into enum values. The first bad item
 * throws ContentError, so no half-filled result is returned.
 */
#include "app/content/districts.h"

#include <filesystem>
#include <utility>

#include "app/content/json_reader.h"

namespace app::content {
namespace {

using json_read::json;
using json_read::Reader;

// Looks the field's text up in a table of words and returns the paired enum value. The table comes
// in by reference, so its length N is deduced and a new row needs no other change here.
template <class E, size_t N>
E named(const Reader& r, const json& j, const char* key,
        const std::pair<const char*, E> (&names)[N]) {
    const std::string text = r.text(j, key);
    for (const auto& [name, value] : names)
        if (text == name) return value;
    // Reached only when no word matched: the message lists the accepted ones, so "lawn" as a
    // ground is answered with "paving, garden, yard, sand, water".
    std::string all;
    for (const auto& [name, value] : names) all += std::string(all.empty() ? "" : ", ") + name;
    throw ContentError(r.where + ": \"" + key + "\" is \"" + text + "\", not one of " + all);
}

// The words must match exactly, including case. Districts and separate ground patches share this
// table.
constexpr std::pair<const char*, Ground> kGrounds[] = {{"paving", Ground::Paving},
                                                       {"garden", Ground::Garden},
                                                       {"yard", Ground::Yard},
                                                       {"sand", Ground::Sand},
                                                       {"water", Ground::Water}};
constexpr std::pair<const char*, BuildingStyle> kStyles[] = {{"towers", BuildingStyle::Towers},
                                                             {"houses", BuildingStyle::Houses},
                                                             {"sheds", BuildingStyle::Sheds},
                                                             {"cottages", BuildingStyle::Cottages}};

// The count is tested first, so corners[1] is read only when it exists. Both comparisons are
// strict: [0, 0], [10, 0] is refused because it has no depth along z.
Area area(const Reader& r, const json& j) {
    std::vector<Point> corners = r.points(j, "area", 2);
    if (corners.size() != 2 || !(corners[0].x < corners[1].x) || !(corners[0].z < corners[1].z))
        throw ContentError(r.where + ": \"area\" is not two corners [x0, z0], [x1, z1] with x0 < x1 "
                           "and z0 < z1");
    return {corners[0], corners[1]};
}

// Returns a reference into the document rather than a copy, so doc must outlive its use;
// load_districts holds it until it returns.
const json& list(const Reader& r, const json& doc, const char* key) {
    const json& v = r.at(doc, key);
    if (!v.is_array()) throw ContentError(r.where + ": \"" + key + "\" is not a list");
    return v;
}

// Builds the start of an item's error messages, counting from 0: the third walker becomes "<path>:
// walker 2".
std::string item(const std::string& path, const char* what, size_t i) {
    return path + ": " + what + " " + std::to_string(i);
}

}  // namespace

Districts load_districts(const std::string& path) {
    Districts d;
    std::error_code ec;
    // A missing file means no districts and is not an error. With the error_code overload, a path
    // that cannot be examined also counts as missing instead of throwing.
    if (!std::filesystem::exists(path, ec)) return d;
    const json doc = json_read::read_json(path);
    const Reader r{path};
    const json& districts = list(r, doc, "districts");
    for (size_t i = 0; i < districts.size(); ++i) {
        const Reader dr{item(path, "district", i)};
        const json& j = districts[i];
        d.districts.push_back({dr.text(j, "name"), area(dr, j), named(dr, j, "ground", kGrounds),
                               named(dr, j, "buildings", kStyles)});
    }
    const json& grounds = list(r, doc, "grounds");
    for (size_t i = 0; i < grounds.size(); ++i) {
        const Reader gr{item(path, "ground", i)};
        d.grounds.push_back({area(gr, grounds[i]), named(gr, grounds[i], "ground", kGrounds)});
    }
    const json& traffic = list(r, doc, "traffic");
    for (size_t i = 0; i < traffic.size(); ++i) {
        const Reader tr{item(path, "traffic loop", i)};
        TrafficLoop loop{tr.points(traffic[i], "route", 3), tr.whole(traffic[i], "count"),
                         tr.number(traffic[i], "speed")};
        // Both ends are allowed here, so a loop may have no cars, while the speed below must lie
        // strictly between its limits.
        if (loop.count < 0 || loop.count > 16)
            throw ContentError(tr.where + ": \"count\" outside 0..16");
        if (!(loop.speed > 0 && loop.speed < 30))
            throw ContentError(tr.where + ": \"speed\" outside 0..30");
        d.traffic.push_back(std::move(loop));
    }
    const json& walkers = list(r, doc, "walkers");
    for (size_t i = 0; i < walkers.size(); ++i) {
        const Reader wr{item(path, "walker", i)};
        Pedestrian p;
        // Asks for 2 waypoints, where load_town asks for 1 for its pedestrians.
        p.waypoints = wr.points(walkers[i], "waypoints", 2);
        p.speed = wr.number_or(walkers[i], "speed", 1.3f);
        if (!(p.speed > 0 && p.speed < 10)) throw ContentError(wr.where + ": \"speed\" outside 0..10");
        p.random = wr.flag_or(walkers[i], "random", false);
        d.walkers.push_back(std::move(p));
    }
    return d;
}

// The first match in file order wins, so order matters where areas overlap. The pointer leads into
// d and lasts only while d.districts is alive and unchanged; a point outside every area gives
// null.
const District* district_at(const Districts& d, Point p) {
    for (const District& district : d.districts)
        if (district.area.contains(p)) return &district;
    return nullptr;
}

}  // namespace app::content
