// Yaws are reduced to a turn on every write-back; the shortcut must give fmod's bits, or a
// seeded run moves.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/physics/coords.h"

namespace {

// Compares bit patterns, so 0.0f and -0.0f count as different although == calls them equal.
bool same(float a, float b) {
    // Two NaNs match whatever their payload bits.
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

TEST(TurnRemainder, GivesFmodsBitsAtTheEdgesOfATurnAndForRandomAngles) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float edges[] = {
        0.0f,   -0.0f,   359.99997f, 360.0f, -360.0f, 360.00003f,
        720.0f, -1e-30f, 1e30f,      inf,    -inf,    std::numeric_limits<float>::quiet_NaN()};
    for (float x : edges) EXPECT_TRUE(same(physics::turn_remainder(x), std::fmod(x, 360.0f))) << x;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> turns(-2000.0f, 2000.0f);
    int differ = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        // Odd i draws an angle within about five and a half turns either way; even i reinterprets
        // 32 random bits, which also reaches denormals, huge values and NaNs.
        const float x =
            i % 2 ? turns(rng) : std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // The postfix increment reports the first mismatch and merely counts the rest.
        if (!same(physics::turn_remainder(x), std::fmod(x, 360.0f)) && differ++ == 0)
            ADD_FAILURE() << x;
    }
    EXPECT_EQ(differ, 0);
}
