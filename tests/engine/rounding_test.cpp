// A seeded run must move every object by the same bits on a phone's processor as on the
// desktop, so the engine's arithmetic may not depend on what the processor or its C library
// happens to offer.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/engine/math.h"

namespace {

using engine::Vec3;

// Each product rounded on its own before the sum, as the language's rules read; a compiler
// that fuses them into one multiply-add (GCC does, on any processor that has one) rounds once.
float rounded_each_step(float a, float b, float c, float d) {
    volatile float ab = a * b;
    volatile float cd = c * d;
    return ab + cd;
}

TEST(EngineRounding, SumsOfProductsRoundEveryStep) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    std::uniform_real_distribution<float> angle(-360.0f, 360.0f);
    int fused = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 v{coordinate(rng), 0, coordinate(rng)};
        const float yaw = angle(rng);
        const float r = engine::to_radians(yaw);
        const float c = std::cos(r), s = std::sin(r);
        const Vec3 turned = engine::rotate_yaw(v, yaw);
        if (turned.x != rounded_each_step(v.x, c, v.z, s)) ++fused;
    }
    EXPECT_EQ(fused, 0) << "of 2000 turns rounded as one multiply-add";
}

// The single-precision atan2 of the C library is off by an ulp now and then, and not at the same
// arguments on x86-64 and arm64; an angle rounded once from a more precise one is the same
// everywhere.
TEST(EngineRounding, YawOfADirectionIsTheCorrectlyRoundedAngle) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    int off = 0;
    for (int i = 0; i < 100000; ++i) {
        const Vec3 dir{coordinate(rng), 0, coordinate(rng)};
        const float exact = static_cast<float>(std::atan2(static_cast<long double>(dir.x),
                                                          static_cast<long double>(dir.z)));
        if (engine::yaw_of(dir) != engine::to_degrees(exact)) ++off;
    }
    EXPECT_EQ(off, 0) << "of 100000 directions";
}

}  // namespace
