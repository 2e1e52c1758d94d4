/*
 * Runs the town and vehicle loaders on the shipped JSON and on damaged copies, checks the lane
 * geometry worked out from waypoints, and reads back what the timeline prints for a handful of
 * events. The damage tests share one pattern: write a file into a temporary directory, load it,
 * and require a ContentError whose text holds both the path and the expected complaint. A load
 * that returns normally runs into ADD_FAILURE, and an exception of another type escapes the catch
 * and fails the test as well. In the lane tests x grows to the east and z to the north.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/content/content.h"
#include "app/timeline.h"
#include "tests/support/test_run.h"

namespace fs = std::filesystem;
using namespace app::content;

TEST(Content, ShippedTownAndBusesLoad) {
    Town t = load_town(std::string(BUSGAME_SOURCE_ASSETS) + "/scenes/town.json");
    EXPECT_GE(t.levels.size(), 10u);
    auto buses = load_vehicles(std::string(BUSGAME_SOURCE_ASSETS) + "/scenes/vehicles.json");
    // This has to stop the test on failure, because the next line indexes buses[0] and would read
    // past the end of an empty list.
    ASSERT_GE(buses.size(), 10u);
    EXPECT_EQ(buses[0].price, 0);
    for (size_t i = 1; i < buses.size(); ++i)
        EXPECT_GT(buses[i].price, buses[i - 1].price) << "rising prices";
}

TEST(Content, DamagedFilesNameTheFileAndTheField) {
    testkit::TempDir dir;
    struct Case {
        const char* json;
        const char* says;
    };
    for (Case c :
         {Case{"not json", "is not a JSON object"},
          Case{R"({"road_width": 12})", "missing \"lane_offset\""},
          Case{R"({"vehicles": [{"name": "A", "price": "cheap"}]})", "\"price\" is not a number"},
          Case{R"({"vehicles": []})", "no vehicles"}}) {
        std::string path = dir.path() + "/c.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a loader opens it.
        std::ofstream(path) << c.json;
        try {
            // The text itself picks the loader: a case that mentions "vehicles" goes to
            // load_vehicles, the rest to load_town. A new vehicle case without that word would be
            // tested against the wrong loader.
            if (std::string(c.json).find("vehicles") != std::string::npos) {
                load_vehicles(path);
            } else {
                load_town(path);
            }
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

// The shipped files with one value spoilt: values that JSON holds but a float or an int cannot,
// and fields of the wrong kind deep in the file, must stop the load with the field's name.
TEST(Content, ValuesTheScenesCannotHoldAreRefused) {
    testkit::TempDir dir;
    using nlohmann::json;
    struct Case {
        const char* file;
        const char* pointer;
        json value;
        const char* says;
    };
    // 1e39 is a valid JSON number but above the largest float, about 3.4e38. 1e10 and -1e12 lie
    // outside a 32-bit int, whose limits are near ±2.1e9, and 1e20 does not fit 64 bits either.
    const Case cases[] = {
        {"town", "/road_width", 1e39, "\"road_width\" is out of range"},
        {"town", "/levels/0/pick", {1e39, 0}, "pick is not a point"},
        {"town", "/traffic/count", 1e10, "\"count\" is out of range"},
        {"town", "/stoppable_car/start_index", -1e12, "\"start_index\" is out of range"},
        {"town", "/pedestrians/0/random", 3, "\"random\" is not true or false"},
        {"vehicles", "/vehicles/0/price", 1e20, "\"price\" is out of range"},
        {"vehicles", "/vehicles/0/length", 1e39, "\"length\" is out of range"},
        {"vehicles", "/vehicles/0/color", {"red", 0, 0}, "color is not [r, g, b]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        std::ifstream shipped(std::string(BUSGAME_SOURCE_ASSETS) + "/scenes/" + c.file + ".json");
        // The shipped file is parsed afresh for each case, so a document carries one spoilt value
        // and the error can be pinned to it.
        json doc = json::parse(shipped);
        doc[json::json_pointer(c.pointer)] = c.value;
        const std::string path = dir.path() + "/spoilt.json";
        std::ofstream(path) << doc.dump();
        try {
            if (std::string(c.file) == "town") {
                load_town(path);
            } else {
                load_vehicles(path);
            }
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

TEST(Content, LanePathKeepsToTheRightAndMeetsAtCorners) {
    // North along x = 0, then east along z = 100.
    auto lane = lane_path({{0, 0}, {0, 100}, {100, 100}}, 3);
    ASSERT_EQ(lane.size(), 3u);
    EXPECT_FLOAT_EQ(lane[0].x, 3);
    EXPECT_FLOAT_EQ(lane[1].x, 3);
    EXPECT_FLOAT_EQ(lane[1].z, 97);
    EXPECT_FLOAT_EQ(lane[2].z, 97);
    // Headings are in degrees, with 0 along +z and 90 along +x.
    EXPECT_FLOAT_EQ(heading({0, 0}, {0, 1}), 0);
    EXPECT_FLOAT_EQ(heading({0, 0}, {1, 0}), 90);
}

TEST(Content, LanePathKeepsItsOffsetThroughEveryKindOfWaypoint) {
    struct Case {
        const char* name;
        Point via, to;  // from (0, 0) north to `via`, then on to `to`
        float x, z;     // where the lane passes `via`
    };
    // A left turn puts the second leg at z = 100 + 3, so the lane swings wide to (3, 103). In a
    // U-turn the two right-hand sides are opposite, +3 and -3 in x, and the lane passes through
    // the waypoint itself.
    const Case cases[] = {
        {"straight on", {0, 50}, {0, 100}, 3, 50},
        {"right turn", {0, 100}, {100, 100}, 3, 97},
        {"left turn", {0, 100}, {-100, 100}, 3, 103},
        {"U-turn", {0, 100}, {0, 0}, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lane = lane_path({{0, 0}, c.via, c.to}, 3);
        ASSERT_EQ(lane.size(), 3u);
        EXPECT_NEAR(lane[1].x, c.x, 1e-4);
        EXPECT_NEAR(lane[1].z, c.z, 1e-4);
    }
}

TEST(Timeline, FoldsRunsOfLogLinesThatDifferOnlyInNumbers) {
    char* buf = nullptr;
    size_t len = 0;
    std::FILE* out = open_memstream(&buf, &len);
    {
        // The inner block ends the timeline's life before the stream is closed, so that its
        // destructor still has an open stream.
        app::Timeline t(out, /*verbose=*/true);
        for (int i = 1; i <= 5; ++i)
            t({{"kind", "log"}, {"t", i * 0.02}, {"text", std::to_string(i * 0.15)}});
        t({{"kind", "store"}, {"t", 1.0}, {"key", "TotalEarning"}, {"value", 500}});
        t({{"kind", "object"},
           {"t", 1.0},
           {"path", "Main_Menu/SettingsPanel/SoundGlow0"},
           {"active", true}});
        t({{"kind", "object"}, {"t", 1.0}, {"path", "Canvas/Fail_Panel"}, {"active", true}});
    }
    // open_memstream brings buf and len up to date on a flush or close, so they are read after
    // this. The buffer then belongs to the caller, hence the free below.
    std::fclose(out);
    std::string text(buf, len);
    free(buf);
    // Five log lines differ in their time and number, so one stands for the run and the other four
    // are counted.
    EXPECT_NE(text.find("(and 4 more like it)"), std::string::npos) << text;
    EXPECT_NE(text.find("coins    $ 500"), std::string::npos) << text;
    EXPECT_EQ(text.find("SoundGlow0"), std::string::npos) << "highlights are not panels";
    EXPECT_NE(text.find("show     Canvas/Fail_Panel"), std::string::npos) << text;
}
