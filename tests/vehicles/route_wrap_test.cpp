// A point asked for laps ahead of (or behind) the start of a loop is the point of the same
// place in the first lap, bit for bit, whichever way the lap is taken off.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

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
        if (!same && differ++ == 0) ADD_FAILURE() << "at(" << s << ") differs from at(" << first << ")";
    }
    EXPECT_EQ(differ, 0);
}
