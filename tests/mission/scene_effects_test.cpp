// The small behaviours that dress the mission scene: the walking pedestrian, the trigger that
// starts an animation, the bobbing parking marker.
#include <set>

#include "game/mission/ai_character.h"
#include "game/mission/hadle.h"
#include "game/mission/parking_point_animation.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "tests/mission/mission_fixture.h"

namespace {

// Walks an Ai_Character along waypoints and reads back its position, its yaw and num, the index of
// the waypoint it is heading for. Some tests let the engine's frames move the walker and others
// call walk_step() directly, which makes each decision visible on its own.
class WalkerTest : public MissionTest {
  protected:
    /// A pedestrian at the origin facing +z, with waypoints at `points`.
    void build(std::vector<engine::Vec3> points, float speed = 3, float min_dist = 0.5f) {
        // The builder copies points, speed and min_dist, so it does not depend on this call's
        // parameters staying alive. All fields are set before the first frame, because the walker
        // already turns and takes a step on that frame.
        start_scene([=, this](engine::Scene& s) {
            auto& o = s.create("Walker");
            walker = &o.add_component<Ai_Character>();
            walker->Speed_01 = speed;
            walker->MinDist = min_dist;
            for (size_t i = 0; i < points.size(); ++i) {
                auto& w = s.create("Waypoint" + std::to_string(i));
                w.set_position(points[i]);
                // The walker holds plain pointers to waypoint objects that the scene created.
                // Their order here is the order in which a walker with rand off visits them.
                walker->Waypoints.push_back(&w);
            }
        });
    }
    engine::Vec3 position() const { return walker->object().position(); }

    Ai_Character* walker = nullptr;
};

TEST_F(WalkerTest, TurnsToItsFirstWaypointBeforeItsFirstFrameAndKeepsWalkingEveryFrame) {
    build({{10, 0, 0}, {0, 0, 10}});
    // One frame moves the walker twice, once as it starts and once in the regular update. At 3
    // units/s and 60 frames per second that is 2 * 0.05 = 0.1 units along x.
    frames(1);
    EXPECT_NEAR(walker->object().euler_angles().y, 90, 1e-3) << "faces +x";
    EXPECT_NEAR(position().x, 2 * 3 * kFrame, 1e-5) << "the first-frame step and the frame's own";
    EXPECT_NEAR(position().z, 0, 1e-5);
    EXPECT_EQ(walker->num, 0);

    // Together with the first frame this makes 242 steps of 0.05, about 12.1 units of walking. The
    // first waypoint counts as reached 0.5 short of x = 10, after about 9.5 units, which leaves
    // some 2.6 units for the leg toward +z. The bound of 0.5 on z leaves room for the exact frame
    // of the turn.
    frames(240);  // 4 s at 3 units/s: past the first waypoint and on toward the second
    EXPECT_EQ(walker->num, 1);
    EXPECT_GT(position().z, 0.5f);
}

TEST_F(WalkerTest, AStoppedWalkerNeitherTurnsNorMoves) {
    start_scene([this](engine::Scene& s) {
        auto& o = s.create("Walker");
        walker = &o.add_component<Ai_Character>();
        walker->Speed_01 = 3;
        // Has to be set before the first frame, since a walker that may go turns and steps on that
        // very frame. The waypoint lies along +x, so a turn would show as a yaw of 90 and a step
        // as a change in x.
        walker->go = false;
        auto& w = s.create("Waypoint");
        w.set_position({10, 0, 0});
        walker->Waypoints = {&w};
    });
    frames(1);
    EXPECT_EQ(position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(walker->object().euler_angles().y, 0);
}

TEST_F(WalkerTest, AReachedWaypointAdvancesInOrderAndWrapsAfterTheLast) {
    // The walker stands at the origin and min_dist is 0.5, so waypoints at distances 0, 0.2 and
    // 0.1 all count as reached without any walking. Each step then does nothing but advance num.
    build({{0, 0, 0}, {0, 0, 0.2f}, {0.1f, 0, 0}});  // all within reach
    frames(1);
    // The index goes 0 to 1 on the starting step and 1 to 2 on the update.
    EXPECT_EQ(walker->num, 2)
        << "the first-frame step and the frame's own each found a waypoint reached";
    walker->set_enabled(false);  // the steps below are taken by hand
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        walker->walk_step();
        order.push_back(walker->num);
    }
    // Continues from index 2, the last of three, so the first step by hand wraps to 0 and the
    // fourth wraps again.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(position(), (engine::Vec3{0, 0, 0})) << "reaching a waypoint does not move";
}

TEST_F(WalkerTest, ARandomWalkerPicksAnyWaypointIncludingTheOneJustReached) {
    // With all three waypoints on the walker's own position, each walk_step() reaches its target
    // and draws a new one, so 300 calls give 300 draws.
    build({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    walker->rand = true;
    frames(1);
    std::set<int> picked;
    int stayed = 0;
    for (int i = 0; i < 300; ++i) {
        int before = walker->num;
        walker->walk_step();
        ASSERT_GE(walker->num, 0);
        ASSERT_LT(walker->num, 3);
        picked.insert(walker->num);
        // An unchanged index means the draw returned the waypoint just reached. If the draw left
        // out the current one, this count would stay at zero.
        if (walker->num == before) ++stayed;
    }
    EXPECT_EQ(picked.size(), 3u);
    // Random, but steady in practice: with even odds, the chance that 300 draws never repeat the
    // current index is (2/3)^300, which is practically nil.
    EXPECT_GT(stayed, 0);
}

TEST_F(WalkerTest, AWalkerWithoutWaypointsLogsInsteadOfCrashing) {
    build({});
    // Two frames, yet exactly one line is expected below, so the missing entry must not be
    // reported again on each frame.
    frames(2);
    auto all = logs();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0].find("Ai_Character.Waypoints has no entry 0"), std::string::npos) << all[0];
}

// Puts Hadle on a child object and the Animator on its parent, the arrangement the component
// relies on to find what it starts. The tests call on_trigger_enter() themselves, so no physics
// world or collider is needed.
class HadleTest : public MissionTest {
  protected:
    void SetUp() override {
        start_scene([this](engine::Scene& s) {
            auto& parent = s.create("Gate");
            animator = &parent.add_component<engine::Animator>();
            // Starts disabled, so that enabling it is the visible effect of the trigger.
            animator->set_enabled(false);
            hadle = &parent.create_child("Zone").add_component<Hadle>();
            body = &s.create("PlayerBody");
            body->set_tag("Body");
            other = &s.create("Traffic");
            other->set_tag("TrafficCar");
        });
    }
    engine::Animator* animator = nullptr;
    Hadle* hadle = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* other = nullptr;
};

TEST_F(HadleTest, ThePlayersBodyEnteringStartsTheParentsAnimation) {
    // An object with another tag must leave no trace at all, neither an enabled animator nor a log
    // line.
    hadle->on_trigger_enter(*other);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(logs().empty());

    hadle->on_trigger_enter(*body);
    EXPECT_TRUE(animator->enabled());
    // A single entry by the object tagged "Body" writes the line twice. The exact list also shows
    // that the earlier entry added nothing.
    EXPECT_EQ(logs(), (std::vector<std::string>{"trigger", "trigger"}));
}

// Samples the height of a bobbing marker at chosen moments of game time. The marker starts at y =
// 0.5 with x and z set to other values, so a change on the wrong axis would show.
class ParkingMarkerTest : public MissionTest {
  protected:
    // A sixteenth of a second is exact in binary, so run() gets whole frame counts without losing
    // one to the cast: 0.5 s is 8 frames and 0.75 s is 12.
    static constexpr double kStep = 1.0 / 16;

    void SetUp() override {
        start_scene([this](engine::Scene& s) {
            marker = &s.create("Marker");
            marker->set_local_position({5, 0.5f, 7});
            marker->add_component<ParkingPointAnimation>();
        });
    }
    float height() const { return marker->local_position().y; }
    void run(double secs) { frames(static_cast<int>(secs / kStep), kStep); }

    engine::GameObject* marker = nullptr;
};

TEST_F(ParkingMarkerTest, BobsUpToHeightTwoInOneSecondAndBackForever) {
    std::vector<float> heights;
    for (int i = 0; i < 9; ++i) {
        // The height is read before time advances, so sample i belongs to i * 0.5 s. Nine samples
        // span 4 s, which is two full cycles between 0.5 and 2.0, with 1.25 as the midpoint each
        // way.
        heights.push_back(height());
        run(0.5);
    }
    const std::vector<float> expected{0.5f, 1.25f, 2.0f, 1.25f, 0.5f, 1.25f, 2.0f, 1.25f, 0.5f};
    ASSERT_EQ(heights.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(heights[i], expected[i], 1e-4) << "at " << i * 0.5 << " s";
    EXPECT_EQ(marker->local_position().x, 5);
    EXPECT_EQ(marker->local_position().z, 7);
}

TEST_F(ParkingMarkerTest, HoldsWhileTheGameIsPaused) {
    run(0.5);
    float h = height();
    engine.set_time_scale(0);
    run(3);
    EXPECT_EQ(height(), h);
}

TEST_F(ParkingMarkerTest, ShowingItAgainStartsOverFromItsRestingHeight) {
    // Stops partway up, so that a bob resumed from here would differ from one started over. A
    // resumed bob would be at 1.75 s after one more second, on its way down, while a fresh one is
    // at the top.
    run(0.75);
    marker->set_active(false);
    EXPECT_NEAR(height(), 0.5f, 1e-6) << "hidden mid-bob, it rests where it started";
    marker->set_active(true);
    run(1);
    EXPECT_NEAR(height(), 2.0f, 1e-4);
    run(1);
    EXPECT_NEAR(height(), 0.5f, 1e-4);
}

}  // namespace
