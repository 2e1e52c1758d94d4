// The rules of delayed calls: what keeps them, what drops them, and the order due calls run in.
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/engine/engine_fixture.h"

using engine::GameObject;
using engine::Scene;
using Journal = std::vector<std::string>;

namespace {
// Writes "<label>.<call>" into a shared journal; `then` lets a case act from inside a call.
struct Caller : engine::Component {
    // Keeps a reference to the journal, not a copy, so calls of different objects land in one list
    // in the order they ran. The journal must outlive the component.
    Caller(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
    void A() { note("A"); }
    void B() { note("B"); }
    void note(const std::string& call) {
        journal.push_back(label + "." + call);
        // The action is taken out before it runs, so it fires once, and it may store a new action
        // without overwriting the function that is being executed.
        if (auto next = std::exchange(then, nullptr)) next();
    }
    Journal& journal;
    std::string label;
    std::function<void()> then;
};
}  // namespace

class DelayedCallsTest : public EngineTest {
  protected:
    // X sits below a parent so that a test can destroy it from above, while Y is a root of its
    // own. The pointers are set whenever a builder runs, so loading a scene again renews them.
    DelayedCallsTest() {
        scene(0, "S", [this](Scene& s) {
            GameObject& parent = s.create("Parent");
            x = &parent.create_child("X").add_component<Caller>(journal, "x");
            y = &s.create("Y").add_component<Caller>(journal, "y");
        });
        scene(1, "Overlay",
              [this](Scene& s) { overlay = &s.create("O").add_component<Caller>(journal, "o"); });
        engine.start(0);
    }
    Caller* x = nullptr;
    Caller* y = nullptr;
    Caller* overlay = nullptr;
};

TEST_F(DelayedCallsTest, TheOwnersFateDecidesWhetherAPendingCallRuns) {
    struct Case {
        const char* what;
        std::function<void()> act;
        Journal expected;
    };
    // Hiding the object or disabling the component leaves the call pending; destroying the object,
    // directly or along with its scene, drops it.
    const std::vector<Case> cases = {
        {"nothing", [] {}, {"o.A"}},
        {"object hidden", [this] { overlay->object().set_active(false); }, {"o.A"}},
        {"component disabled", [this] { overlay->set_enabled(false); }, {"o.A"}},
        {"object destroyed", [this] { engine.destroy(overlay->object()); }, {}},
        {"scene unloaded", [this] { engine.unload_scene("Overlay"); }, {}},
        {"scene replaced", [this] { engine.load_scene("S"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.load_scene_additive("Overlay");
        frames(1);
        journal.clear();
        overlay->invoke(&Caller::A, 0.5f);
        c.act();
        // One second is well past the 0.5 s delay, so an empty journal means that the call was
        // dropped, not that it is still to come.
        seconds(1);
        EXPECT_EQ(journal, c.expected);
        // Four of the six cases leave the overlay loaded. It is removed here so that the next
        // round's additive load builds a fresh one.
        if (engine.loaded_scenes().size() > 1) engine.unload_scene("Overlay");
        frames(1);
    }
}

TEST_F(DelayedCallsTest, DestroyingAParentDropsTheCallsOfComponentsBelowIt) {
    x->invoke(&Caller::A, 0.5f);
    y->invoke(&Caller::A, 0.5f);
    // The parent itself has no calls; x loses its call because it lies below. The call of y, due
    // at the same time, shows that the loss stops at the subtree.
    engine.destroy(*x->object().parent());
    seconds(1);
    EXPECT_EQ(journal, Journal{"y.A"});
}

TEST_F(DelayedCallsTest, ASecondInvokeQueuesAnotherCallAndCancelDropsThemAll) {
    x->invoke(&Caller::A, 0.2f);
    x->invoke(&Caller::A, 0.6f);
    // 0.4 s lies between the two delays: the call at 0.2 has run and the one at 0.6 is pending.
    // Had the second invoke replaced the first, nothing would have run yet. The next 0.4 s pass
    // the 0.6 mark.
    seconds(0.4);
    EXPECT_EQ(journal, Journal{"x.A"}) << "the second call did not move the first";
    EXPECT_TRUE(x->is_invoking(&Caller::A));
    seconds(0.4);
    EXPECT_EQ(journal, (Journal{"x.A", "x.A"}));

    journal.clear();
    x->invoke(&Caller::A, 0.2f);
    x->invoke(&Caller::A, 0.3f);
    x->invoke(&Caller::B, 0.3f);
    // Both pending calls of A go, although they have different due times; B, due together with the
    // second, stays.
    x->cancel_invoke(&Caller::A);
    EXPECT_FALSE(x->is_invoking(&Caller::A));
    EXPECT_TRUE(x->is_invoking(&Caller::B)) << "only the method named is cancelled";
    seconds(1);
    EXPECT_EQ(journal, Journal{"x.B"});
}

TEST_F(DelayedCallsTest, DueCallsRunByDueTimeThenInTheOrderTheyWereAskedFor) {
    // Asked for in one frame, all due by the next one's delayed-call step.
    y->invoke(&Caller::B, 0.01f);
    // Three calls share the delay 0.01 and alternate between the objects, so sorting by object
    // would show. The call asked for third has the shorter delay of 0.005 and must come first.
    x->invoke(&Caller::A, 0.01f);
    y->invoke(&Caller::A, 0.005f);
    x->invoke(&Caller::B, 0.01f);
    frames(1);
    EXPECT_EQ(journal, (Journal{"y.A", "y.B", "x.A", "x.B"}));
}

TEST_F(DelayedCallsTest, ACallSeesWhatEarlierCallsOfTheSameFrameDid) {
    // x.A cancels y's call due in the same frame, and asks for one due at once.
    x->then = [this] {
        y->cancel_invoke(&Caller::B);
        y->invoke(&Caller::A, 0);
    };
    // Both calls fall due together and x.A was asked for first, so it runs before y.B and can
    // still cancel it.
    x->invoke(&Caller::A, 0.01f);
    y->invoke(&Caller::B, 0.01f);
    frames(1);
    EXPECT_EQ(journal, Journal{"x.A"}) << "cancelled in the frame it was due; new call waits";
    // A delay of 0 means the next frame's step, not the one in progress, so a call that keeps
    // asking for another can't hold up a frame.
    frames(1);
    EXPECT_EQ(journal, (Journal{"x.A", "y.A"}));
}

TEST_F(DelayedCallsTest, ARepeatingCallBehindTimeRunsOnceAFrameAndKeepsItsPlace) {
    // A period far below the frame keeps it behind for good.
    x->invoke_repeating(&Caller::A, 0, 0.001f);
    y->invoke_repeating(&Caller::A, 0, 0.001f);
    frames(3);
    // Several periods of 0.001 s pass in each frame, yet each call runs once per frame and x stays
    // ahead of y.
    EXPECT_EQ(journal, (Journal{"x.A", "y.A", "x.A", "y.A", "x.A", "y.A"}));
    EXPECT_TRUE(x->is_invoking(&Caller::A)) << "a repeating call stays pending";
}

TEST_F(DelayedCallsTest, DelaysCountInGameSecondsAndNegativeOnesRunInTheNextStep) {
    struct Case {
        float delay;
        float time_scale;
        // Real seconds to let pass; the delay is measured in game seconds, which are these times
        // the scale.
        double wait;
        bool ran;
    };
    // The waits of 0.45 and 0.55 enclose the delay of 0.5. At scale 2, 0.3 s make 0.6 game
    // seconds, enough to run it; at scale 0 game time stands still, so even 5 s don't. The delay
    // of -5 runs within 0.02 s.
    const std::vector<Case> cases = {
        {-5, 1, 0.02, true}, {0.5, 1, 0.45, false}, {0.5, 1, 0.55, true},
        {0.5, 2, 0.3, true}, {0.5, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + " scale " + std::to_string(c.time_scale));
        journal.clear();
        engine.set_time_scale(c.time_scale);
        x->invoke(&Caller::A, c.delay);
        seconds(c.wait);
        EXPECT_EQ(!journal.empty(), c.ran);
        // Without a method name this drops all pending calls of x. The cases where the call did
        // not run leave it queued, and it would fire during the next case.
        x->cancel_invoke();
    }
}

TEST_F(EngineTest, SetTimeScaleTakesNegativeAsZeroAndLogsEachChangeOnce) {
    auto scale_events = [this] {
        std::vector<double> out;
        for (auto& e : engine.events().recorded())
            if (e["kind"] == "time_scale") out.push_back(e["value"]);
        return out;
    };
    engine.set_time_scale(0.5f);
    engine.set_time_scale(0.5f);
    // -3 becomes 0, which is a change and is logged as 0. The later -1 also becomes 0, so nothing
    // changes and nothing is logged, just as with the second 0.5.
    engine.set_time_scale(-3);
    EXPECT_EQ(engine.time_scale(), 0.0f);
    engine.set_time_scale(-1);
    EXPECT_EQ(scale_events(), (std::vector<double>{0.5, 0}));
}
