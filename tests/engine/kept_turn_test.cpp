// The turn of a yaw is kept between reads: whatever the parent turns to next, a child's pose,
// facing and the local position a world one becomes are the bits worked out afresh would be.
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/math.h"
#include "tests/engine/engine_fixture.h"

namespace kept_turn_test {
namespace {

using engine::GameObject;

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}
std::vector<std::uint32_t> bits(engine::Vec3 v) {
    return {bits(v.x), bits(v.y), bits(v.z)};
}

TEST_F(EngineTest, KeptTurnsFollowEveryYawBitForBit) {
    GameObject& parent = engine.create_object("P");
    parent.set_position({3.25f, 0, -7.5f});
    GameObject& child = parent.create_child("C");
    child.set_local_position({1.5f, 0.25f, 2.75f});
    child.set_local_euler_angles({0, 10, 0});
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    std::vector<float> yaws = {0.0f, -0.0f, 0.0f, 90, 90, -90, 1e-30f, -1e-30f, 180, 359.99f,
                               1e6f};
    for (int i = 0; i < 200; ++i) yaws.push_back(angle(rng));
    for (float yaw : yaws) {
        SCOPED_TRACE(yaw);
        parent.set_local_euler_angles({0, yaw, 0});
        const engine::Vec3 local = child.local_position();
        const engine::Vec3 expected_position =
            parent.position() + engine::rotate_yaw(local, parent.euler_angles().y);
        EXPECT_EQ(bits(child.position()), bits(expected_position));
        EXPECT_EQ(bits(child.forward()), bits(engine::yaw_forward(yaw + 10)));
        EXPECT_EQ(bits(parent.forward()), bits(engine::yaw_forward(yaw)));
        const engine::Vec3 target{-4.5f, 0, 12.125f};
        child.set_position(target);
        EXPECT_EQ(bits(child.local_position()),
                  bits(engine::rotate_yaw(target - parent.position(), -yaw)));
        child.set_local_position(local);
    }
}

}  // namespace
}  // namespace kept_turn_test
