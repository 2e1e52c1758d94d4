// The road map keeps each strip's turn; a wheel's answer must be the one turning the point by
// engine::rotate_yaw gives, up to the edges.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/engine/math.h"
#include "platform/vehicles/road_map.h"

namespace {

bool on_strip_by_turning(const vehicles::RoadMap::Strip& s, engine::Vec3 p) {
    const engine::Vec3 local = engine::rotate_yaw(p - s.centre, -s.yaw);
    return std::fabs(local.x) <= s.width / 2 && std::fabs(local.z) <= s.length / 2;
}

}  // namespace

TEST(RoadMap, AnswersAsTurningEachPointIntoTheStripWouldForPointsOnAndAboutItsEdges) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), yaw(-720.0f, 720.0f);
    int differ = 0;
    for (int k = 0; k < 200; ++k) {
        const float yaws[] = {0.0f, 90.0f, -90.0f, 180.0f, 45.0f, yaw(rng)};
        const vehicles::RoadMap::Strip s{
            {unit(rng) * 150, 0, unit(rng) * 150}, yaws[k % 6], 12.0f, 40.0f + unit(rng) * 20};
        vehicles::RoadMap map;
        map.add(s);
        for (int i = 0; i < 2000; ++i) {
            // Within a hair of an edge, where a last bit decides, or anywhere about the strip.
            const float along =
                i % 2 ? s.length / 2 * (1 + unit(rng) * 1e-6f) : unit(rng) * s.length;
            const float across =
                i % 3 ? unit(rng) * s.width : s.width / 2 * (1 + unit(rng) * 1e-6f);
            const engine::Vec3 p = s.centre + engine::rotate_yaw({across, 0, along}, s.yaw);
            if (map.on_road(p) != on_strip_by_turning(s, p) && differ++ == 0)
                ADD_FAILURE() << "strip yaw " << s.yaw << ", point " << p.x << ", " << p.z;
        }
    }
    EXPECT_EQ(differ, 0);
}
