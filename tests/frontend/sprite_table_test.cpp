// What the front end draws for each shape the scenes make: the game's objects get
// their sprites, and anything not named exactly so keeps its flat shape.
#include "frontend/sprite_table.h"

#include <gtest/gtest.h>

namespace {

using frontend::ShapeFacts;
using frontend::SpriteKind;
using Kind = engine::WorldShape::Kind;

// Every row is a full set of facts for one shape and the sprite wanted for it. The matching rows
// fix which facts count: a bus under "Vehicles" needs the "Player" tag, while one under
// "Spawnablevehicle" matches with an empty tag.
TEST(SpriteTable, NamesTheGamesShapesAndLeavesEverythingElseFlat) {
    struct Case {
        ShapeFacts facts;
        SpriteKind want;
    };
    // The near misses are built by spoiling a matching row, so keep the two in step. "Road_3"
    // under "Roads" as a box with 1 is a Road; with 2 in the last place, or as a circle, it must
    // come out Flat.
    const Case cases[] = {
        {{"Ground", "", "World", Kind::Box, 0}, SpriteKind::Grass},
        {{"Road_3", "", "Roads", Kind::Box, 1}, SpriteKind::Road},
        {{"Line", "", "Road_3", Kind::Box, 2}, SpriteKind::Hidden},
        {{"Building_12", "", "Buildings", Kind::Box, 4}, SpriteKind::Building},
        {{"Pick", "Pick", "Level_0", Kind::Box, 3}, SpriteKind::StopBay},
        {{"Drop", "Drop", "Level_4", Kind::Box, 3}, SpriteKind::StopBay},
        {{"ParkingPoint", "", "Pick", Kind::Circle, 8}, SpriteKind::ParkingPoint},
        {{"Bus_7", "Player", "Vehicles", Kind::Box, 6}, SpriteKind::Bus},
        {{"Bus_2", "", "Spawnablevehicle", Kind::Box, 6}, SpriteKind::Bus},
        {{"TrafficCar5", "TrafficCar", "Traffic", Kind::Box, 6}, SpriteKind::TrafficCar},
        {{"StoppableCar", "TrafficCar", "Traffic", Kind::Box, 6}, SpriteKind::StoppableCar},
        {{"Pedestrian_3", "", "Pedestrians", Kind::Circle, 5}, SpriteKind::Pedestrian},
        {{"Passenger_1", "", "Pick_Boys", Kind::Circle, 5}, SpriteKind::Passenger},
        {{"Passenger_0", "", "Drop_Boys", Kind::Circle, 5}, SpriteKind::Passenger},
        {{"BusObj", "", "", Kind::Circle, 0}, SpriteKind::Turntable},
        // Near misses: the right name in the wrong place, shape, layer or tag.
        {{"Line", "", "Markings", Kind::Box, 2}, SpriteKind::Flat},
        {{"Road_3", "", "Roads", Kind::Box, 2}, SpriteKind::Flat},
        {{"Road_3", "", "Roads", Kind::Circle, 1}, SpriteKind::Flat},
        {{"Ground", "", "World", Kind::Box, 1}, SpriteKind::Flat},
        {{"Bus_7", "", "Vehicles", Kind::Box, 6}, SpriteKind::Flat},
        {{"Pick", "", "Level_0", Kind::Box, 3}, SpriteKind::Flat},
        {{"TrafficCar5", "", "Traffic", Kind::Box, 6}, SpriteKind::Flat},
        {{"Passenger_1", "", "Somewhere", Kind::Circle, 5}, SpriteKind::Flat},
        {{"Bus", "", "", Kind::Box, 0}, SpriteKind::Flat},
        {{"Box", "", "", Kind::Box, 1}, SpriteKind::Flat},
        {{"", "", "", Kind::Ring, 0}, SpriteKind::Flat},
    };
    for (const Case& c : cases) {
        // The rows share one loop, so the trace is what tells which of them failed.
        SCOPED_TRACE(std::string(c.facts.name) + " under " + std::string(c.facts.parent));
        EXPECT_EQ(frontend::sprite_for(c.facts), c.want);
    }
}

// The number is read from the digits at the end of the name, and -1 stands for no usable number,
// since 0 is a real variant ("Bus_0").
TEST(SpriteTable, TheNumberEndingANamePicksTheVariant) {
    struct Case {
        const char* name;
        int want;
    };
    // The edges are a name that is all digits ("7" gives 7), an empty name, and a run of seven
    // digits, which is refused with -1 rather than cut short.
    const Case cases[] = {{"Bus_0", 0},       {"Bus_9", 9},         {"TrafficCar12", 12},
                          {"Passenger_3", 3}, {"StoppableCar", -1}, {"", -1},
                          {"7", 7},           {"Bus_1234567", -1}};
    for (const Case& c : cases) EXPECT_EQ(frontend::name_number(c.name), c.want) << c.name;
}

}  // namespace
