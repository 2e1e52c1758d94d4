// The inline ground length must give hypotf's bits: seeded runs were recorded with the library
// call, and one ulp moves a car, and from there the whole run.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/vehicles/ground_length.h"

namespace {

// Through a pointer, so the library's function is the one compared with.
float (*volatile library_hypotf)(float, float) = ::hypotf;

bool same(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Counts a pair that differs; the first is reported.
void differences(float x, float z, int& count) {
    const float mine = vehicles::ground_length(x, z), lib = library_hypotf(x, z);
    if (same(mine, lib)) return;
    if (count++ == 0)
        ADD_FAILURE() << "ground_length(" << x << ", " << z << ") = " << mine << ", hypotf " << lib;
}

}  // namespace

TEST(GroundLength, GivesTheLibrarysBitsForTheValuesThatNeedCare) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    using lim = std::numeric_limits<float>;
    const float values[] = {0.0f,       -0.0f,      lim::denorm_min(),
                            lim::min(), 1.0f,       -0.75f,
                            3.0f,       4.0f,       1e19f,
                            1.8e19f,    lim::max(), -lim::max(),
                            inf,        -inf,       lim::quiet_NaN()};
    int count = 0;
    for (float x : values)
        for (float z : values) differences(x, z, count);
    EXPECT_EQ(count, 0);
}

TEST(GroundLength, GivesTheLibrarysBitsForEveryFloatInAnOctaveAndForRandomPairs) {
    std::mt19937 rng(20260302);
    int count = 0;
    // Every float of [1, 2) against a random partner of the scale of a town: the rounding of
    // the last bit is tried at every mantissa.
    std::uniform_real_distribution<float> town(-400.0f, 400.0f);
    for (std::uint32_t bits = std::bit_cast<std::uint32_t>(1.0f);
         bits < std::bit_cast<std::uint32_t>(2.0f); ++bits)
        differences(std::bit_cast<float>(bits), town(rng), count);
    // Random bit patterns: every exponent, so squares that overflow or vanish in float.
    for (int i = 0; i < 4'000'000; ++i) {
        const float x = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        const float z = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        differences(x, z, count);
    }
    EXPECT_EQ(count, 0);
}
