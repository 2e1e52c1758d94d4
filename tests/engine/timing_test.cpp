/*
 * Checks delayed calls and coroutine routines against engine time. A Timed component appends a
 * mark to one vector whenever something runs, and the tests advance the engine with seconds() or
 * frames() and then compare the marks. The fixture starts the engine in its constructor, so each
 * test begins with a live component in t. Game time follows the time scale, while real waits
 * ignore it.
 */
#include "tests/engine/engine_fixture.h"

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "platform/web_transport.h"

using engine::Scene;

namespace {
struct Timed : engine::Component {
    std::vector<std::string> marks;
    void Ring() { marks.push_back("ring@" + std::to_string(engine().time())); }
    void Tick() { marks.push_back("tick"); }
    engine::Routine GameWait() {
        co_await engine::WaitForSeconds{1.0f};
        marks.push_back("game");
    }
    engine::Routine RealWait() {
        co_await engine::WaitForRealSeconds{1.0f};
        marks.push_back("real");
    }
    // Writes its mark before each wait, so the first one appears inside start_routine() and the
    // others one frame apart.
    engine::Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            marks.push_back("f" + std::to_string(engine().frame_count()));
            co_await engine::NextFrame{};
        }
    }
    engine::Routine Inner() {
        co_await engine::WaitForSeconds{0.5f};
        marks.push_back("inner");
    }
    // Goes on only after Inner has finished, which puts "inner" between its own two marks.
    engine::Routine Outer() {
        marks.push_back("outer-start");
        co_await Inner();
        marks.push_back("outer-end");
    }
    bool ready = false;
    engine::Routine Until() {
        co_await engine::WaitUntil{[this] { return ready; }};
        marks.push_back("until@" + std::to_string(engine().frame_count()));
    }
    engine::Routine Throws() {
        // Waits a frame first, so the exception comes up when the engine resumes the routine and
        // not inside start_routine().
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
};
}  // namespace

class TimingTest : public EngineTest {
  protected:
    TimingTest() {
        scene(0, "S", [this](Scene& s) { t = &s.create("T").add_component<Timed>(); });
        // Builds scene 0, which sets t. The pointer does not own the component and is good only
        // while its object exists.
        engine.start(0);
    }
    bool has(const std::string& m) const {
        return std::find(t->marks.begin(), t->marks.end(), m) != t->marks.end();
    }
    Timed* t = nullptr;
};

TEST_F(TimingTest, DelayedCallsRunInGameTimeAndStandStillAtTimeScaleZero) {
    t->invoke(&Timed::Tick, 1.0f);
    seconds(0.5);
    engine.set_time_scale(0);
    seconds(5);
    EXPECT_TRUE(t->marks.empty());
    engine.set_time_scale(1);
    // Game time now stands at 0.5 + 0.49 = 0.99, just short of the 1 second delay; the five
    // seconds at scale zero added nothing. The next 0.05 takes it past.
    seconds(0.49);
    EXPECT_TRUE(t->marks.empty());
    seconds(0.05);
    EXPECT_EQ(t->marks, std::vector<std::string>{"tick"});
}

TEST_F(TimingTest, DelayedCallsSurviveHidingButNotDestroyAndCanBeCancelled) {
    t->invoke(&Timed::Tick, 0.5f);
    t->object().set_active(false);
    seconds(1);
    EXPECT_EQ(t->marks.size(), 1u) << "hiding keeps delayed calls";
    t->object().set_active(true);
    t->invoke(&Timed::Tick, 0.5f);
    EXPECT_TRUE(t->is_invoking(&Timed::Tick));
    t->cancel_invoke(&Timed::Tick);
    EXPECT_FALSE(t->is_invoking(&Timed::Tick));
    seconds(1);
    EXPECT_EQ(t->marks.size(), 1u);
    t->invoke(&Timed::Tick, 0.5f);
    // The marks go away with the component, so t must not be read after this and the last check
    // looks at the scene's roots instead.
    engine.destroy(t->object());
    seconds(1);  // the component is gone; nothing may run
    EXPECT_TRUE(engine.active_scene()->roots().empty());
}

TEST_F(TimingTest, RepeatingCallsKeepTheirPeriod) {
    // First the delay, then the period. The fifth call would fall at 0.1 + 4 * 0.25 = 1.1, after
    // the second that is run.
    t->invoke_repeating(&Timed::Tick, 0.1f, 0.25f);
    seconds(1.0);
    EXPECT_EQ(t->marks.size(), 4u);  // 0.1, 0.35, 0.6, 0.85
}

TEST_F(TimingTest, GameWaitsStandStillAtTimeScaleZeroWhileRealWaitsRun) {
    engine.set_time_scale(0);
    t->start_routine(t->GameWait());
    t->start_routine(t->RealWait());
    seconds(1.1);
    EXPECT_FALSE(has("game"));
    EXPECT_TRUE(has("real"));
    engine.set_time_scale(1);
    // The game wait still needs its full second here, as none of it passed at scale zero.
    seconds(1.1);
    EXPECT_TRUE(has("game"));
}

TEST_F(TimingTest, RoutineRunsAtOnceToItsFirstWaitThenOncePerFrame) {
    // Taken before the start, because the first mark is written during start_routine() and carries
    // this frame's number.
    long start = engine.frame_count();
    t->start_routine(t->Frames());
    ASSERT_EQ(t->marks.size(), 1u);
    // Two of these frames add a mark; the third only lets the routine leave its last wait and end.
    frames(3);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"f" + std::to_string(start),
                                                  "f" + std::to_string(start + 1),
                                                  "f" + std::to_string(start + 2)}));
}

TEST_F(TimingTest, HidingTheObjectStopsItsRoutinesForGood) {
    t->start_routine(t->GameWait());
    seconds(0.5);
    t->object().set_active(false);
    // Shown again at once, with no frame in between, yet the routine stays stopped. Delayed calls
    // differ: they live through hiding.
    t->object().set_active(true);
    seconds(2);
    EXPECT_FALSE(has("game"));
}

TEST_F(TimingTest, StartingARoutineOnAHiddenObjectIsRefusedWithALogLine) {
    t->object().set_active(false);
    EXPECT_FALSE(t->start_routine(t->GameWait()));
    EXPECT_EQ(logs().size(), 1u);
}

TEST_F(TimingTest, AwaitedChildRoutineResumesItsParent) {
    t->start_routine(t->Outer());
    seconds(1);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"outer-start", "inner", "outer-end"}));
}

TEST_F(TimingTest, PredicateWaitResumesInTheFirstFrameItHolds) {
    t->start_routine(t->Until());
    frames(5);
    EXPECT_TRUE(t->marks.empty());
    t->ready = true;
    // The frame run next has a number one higher than the current count, and the predicate must be
    // seen to hold in that very frame.
    long next = engine.frame_count() + 1;
    frames(1);
    EXPECT_EQ(t->marks, std::vector<std::string>{"until@" + std::to_string(next)});
}

TEST_F(TimingTest, StoppedRoutineNeverResumes) {
    auto h = t->start_routine(t->GameWait());
    t->stop_routine(h);
    seconds(2);
    EXPECT_FALSE(has("game"));
}

TEST_F(TimingTest, ExceptionInARoutineEndsItWithOneLogLine) {
    t->start_routine(t->Throws());
    // A second routine beside the throwing one, to show that the exception ends only the routine
    // it came from.
    t->start_routine(t->GameWait());
    seconds(1.5);
    EXPECT_TRUE(has("game"));
    auto l = logs();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NE(l[0].find("boom"), std::string::npos);
}
