// A point asked for laps ahead of (or behind) the start of a loop is the point of the same
// place in the first lap, bit for bit, whichever way the lap is taken off.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/vehicles/route.h"

TEST(RouteWrap, APointLapsAwayIsTheSamePointAsInTheFirstLap) {
    // Uneven lengths, so the laps' ends are not round numbers.
    const vehicles::Route route({{0, 0, 0}, {0, 0, 41.3f}, {17.9f, 0, 80.2f}, {52.7f, 0, 3.1f}},
                                true);
    const float total = route.length();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> along(-3 * total, 3 * total);
    int differ = 0;
    for (int i = 0; i < 200'000; ++i) {
        const float s = i < 4 ? total * static_cast<float>(i) : along(rng);
        float first = std::fmod(s, total);
        if (first < 0) first += total;
        const auto at = route.at(s), ref = route.at(first);
        const bool same = std::bit_cast<std::uint32_t>(at.position.x) ==
                              std::bit_cast<std::uint32_t>(ref.position.x) &&
                          std::bit_cast<std::uint32_t>(at.position.z) ==
                              std::bit_cast<std::uint32_t>(ref.position.z) &&
                          at.segment == ref.segment;
        if (!same && differ++ == 0)
            ADD_FAILURE() << "at(" << s << ") differs from at(" << first << ")";
    }
    EXPECT_EQ(differ, 0);
}

// The lane ahead is sampled in one walk along the route; every point must be the one at()
// gives, on a loop across the lap's end as on an open route past its end.
TEST(RouteWrap, SamplingAlongTheRouteGivesTheSamePointsAsAskingForEach) {
    const std::vector<engine::Vec3> points{
        {0, 0, 0}, {0, 0, 41.3f}, {17.9f, 0, 80.2f}, {52.7f, 0, 3.1f}};
    struct Case {
        const char* name;
        bool closed;
        float from, step, reach;
    };
    const vehicles::Route loop(points, true);
    const float lap = loop.length();
    const Case cases[] = {
        {"loop, within the lap", true, 3.5f, 1.0f, 24.0f},
        {"loop, across the lap's end", true, lap - 6.25f, 1.0f, 24.0f},
        {"loop, from before the start", true, -10.0f, 0.75f, 30.0f},
        {"loop, several laps in one", true, 1.0f, 7.0f, 3 * lap},
        {"loop, from a NaN", true, std::nanf(""), 1.0f, 5.0f},
        {"open, past its end", false, 150.0f, 1.0f, 300.0f},
        {"open, from before its start", false, -4.0f, 1.5f, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vehicles::Route route(points, c.closed);
        std::vector<engine::Vec3> walked;
        route.sample(c.from, c.step, c.reach, walked);
        std::vector<engine::Vec3> asked;
        for (float d = 0; d <= c.reach; d += c.step) {
            const float s = c.from + d;
            if (!c.closed && s > route.length()) break;
            asked.push_back(route.at(s).position);
        }
        ASSERT_EQ(walked.size(), asked.size());
        for (size_t k = 0; k < asked.size(); ++k) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(walked[k].x),
                      std::bit_cast<std::uint32_t>(asked[k].x))
                << k;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(walked[k].z),
                      std::bit_cast<std::uint32_t>(asked[k].z))
                << k;
        }
    }
}
