/*
 * Throws exceptions out of component steps, a delayed call, a button handler and a scene builder,
 * and checks that the engine catches each one at the call that threw. What stands next to the
 * failure must go on: other components, the next handler, objects already built. For steps and
 * builders the tests also count the log entries.
 */
#include "tests/engine/engine_fixture.h"

#include "platform/engine/ui.h"

using engine::Scene;

namespace {
struct Faulty : engine::Component {
    int frames = 0;
    void before_first_frame() override { throw std::runtime_error("no start"); }
    void every_frame() override {
        // Counted before the throw, so the number tells how often the step was called, not how
        // often it succeeded.
        ++frames;
        throw std::out_of_range("index 7");
    }
    void Later() { throw std::logic_error("late"); }
};
struct Counter : engine::Component {
    int frames = 0, gui = 0;
    void every_frame() override { ++frames; }
    void on_gui() override { ++gui; }
};
}  // namespace

TEST_F(EngineTest, ExceptionInOneComponentsStepLeavesTheOthersRunning) {
    Faulty* faulty = nullptr;
    Counter* before = nullptr;
    Counter* after = nullptr;
    scene(0, "S", [&](Scene& s) {
        // Healthy components are attached on both sides of the faulty one, so a walk cut short by
        // the exception would leave the count of the later one behind.
        before = &s.create("Before").add_component<Counter>();
        faulty = &s.create("Faulty").add_component<Faulty>();
        after = &s.create("After").add_component<Counter>();
    });
    engine.start(0);
    faulty->invoke(&Faulty::Later, 0.1f);
    frames(10);
    EXPECT_EQ(before->frames, 10);
    EXPECT_EQ(after->frames, 10);
    EXPECT_GE(after->gui, 10) << "the interface pass runs at least once per frame";
    // This holds although its first-frame step failed too: the component still gets its frames.
    EXPECT_EQ(faulty->frames, 10) << "a failed step does not disable the component";
    auto l = logs();
    EXPECT_EQ(l.size(), 12u);  // one start, ten frames, one delayed call
    // The failed start comes first in the log because it runs ahead of the first every_frame.
    EXPECT_NE(l[0].find("Faulty.before_first_frame of Faulty: no start"), std::string::npos)
        << l[0];
}

TEST_F(EngineTest, ExceptionInAButtonHandlerEndsOnlyThatHandler) {
    std::vector<int> ran;
    scene(0, "S", [&](Scene& s) {
        auto& b = s.create("B").add_component<engine::Button>();
        b.add_listener([&] {
            // Noted before the throw, so the expected list shows that the first handler ran and
            // failed and the second ran after it.
            ran.push_back(1);
            throw std::runtime_error("x");
        });
        b.add_listener([&] { ran.push_back(2); });
    });
    engine.start(0);
    engine.press("B");
    frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(EngineTest, ExceptionInASceneBuilderKeepsWhatWasBuilt) {
    scene(0, "S", [&](Scene& s) {
        s.create("Built");
        throw std::runtime_error("bad content");
    });
    // The exception must not leave start; the builder stops where it threw, and the object made
    // before that stays in the scene.
    engine.start(0);
    EXPECT_NE(engine.find("Built"), nullptr);
    EXPECT_EQ(logs().size(), 1u);
}
