// The districts file beside the town: the shipped one spreads the levels over quarters that
// look different, and a spoilt one stops the load naming the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/content/districts.h"
#include "app/scenes/town_quarters.h"
#include "tests/support/test_run.h"

using namespace app::content;

namespace {

const std::string kScenes = std::string(BUSGAME_SOURCE_ASSETS) + "/scenes/";

TEST(Districts, TheLevelsStopInAtLeastThreeDistrictsThatLookDifferent) {
    const Districts d = load_districts(kScenes + "districts.json");
    // Sets count distinct values: many districts sharing one ground or style add a single entry.
    std::set<int> grounds, styles;
    for (const District& district : d.districts) {
        grounds.insert(static_cast<int>(district.ground));
        styles.insert(static_cast<int>(district.style));
    }
    EXPECT_GE(grounds.size(), 3u);
    EXPECT_GE(styles.size(), 3u);
    // A stop belongs to the quarter its platform stands in, beside the lane.
    std::set<std::string> with_stops;
    for (const app::scenes::StopSite& s :
         app::scenes::stop_sites(load_town(kScenes + "town.json"))) {
        // The stop's own position is in the lane, so the point tested is moved 7 units along the
        // stop's local x axis, turned by its yaw. At yaw 0 a stop at (100, 50) is looked up at
        // (107, 50). Testing the lane position could pick the district across a boundary.
        const engine::Vec3 kerb =
            engine::Vec3{s.at.x, 0, s.at.z} + engine::rotate_yaw({7, 0, 0}, s.yaw);
        // district_at gives null for a point in no district, and such a stop adds nothing to the
        // count.
        if (const District* in = district_at(d, {kerb.x, kerb.z})) with_stops.insert(in->name);
    }
    EXPECT_GE(with_stops.size(), 3u);
    EXPECT_FALSE(d.traffic.empty());
    EXPECT_FALSE(d.walkers.empty());
}

TEST(Districts, ATownWithoutTheFileHasNone) {
    testkit::TempDir dir;
    // The temporary directory is new and empty, so the path names no file. The loader must return
    // empty lists here; a throw would fail the test. A missing file is thus allowed, while a
    // damaged one is refused.
    const Districts d = load_districts(dir.path() + "/districts.json");
    EXPECT_TRUE(d.districts.empty() && d.traffic.empty() && d.walkers.empty());
}

TEST(Districts, ASpoiltFileNamesTheFileAndTheField) {
    testkit::TempDir dir;
    using nlohmann::json;
    struct Case {
        const char* pointer;
        json value;
        const char* says;
    };
    // Loops and walkers are named by their index from 0, so /traffic/1/speed is reported as
    // "traffic loop 1". The area from (10, 10) to (0, 0) has two well-formed points and is still
    // refused, as its first corner lies beyond its second.
    const Case cases[] = {
        {"/districts/0/ground", "lava", "\"ground\" is \"lava\", not one of paving, garden"},
        {"/districts/1/buildings", 3, "\"buildings\" is not a text"},
        {"/districts/0/area", {{10, 10}, {0, 0}}, "\"area\" is not two corners"},
        {"/grounds/0/area", {{0, 0}}, "\"area\" needs at least 2 points"},
        {"/traffic/0/count", 99, "traffic loop 0: \"count\" outside 0..16"},
        {"/traffic/1/speed", -3, "traffic loop 1: \"speed\" outside 0..30"},
        {"/walkers/0/waypoints", {{0, 0}}, "walker 0: \"waypoints\" needs at least 2 points"},
        {"/walkers", "none", "\"walkers\" is not a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        json doc = json::parse(std::ifstream(kScenes + "districts.json"));
        // Assigning through the pointer replaces the whole value there, so "/walkers" swaps the
        // entire list for a text.
        doc[json::json_pointer(c.pointer)] = c.value;
        const std::string path = dir.path() + "/spoilt.json";
        // Opening the stream truncates the previous case's file, so one path can serve them all.
        std::ofstream(path) << doc.dump();
        try {
            load_districts(path);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
