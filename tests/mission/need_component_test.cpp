// A part asked for every frame is kept once found; what is given must stay what a search of
// the object asked about would give.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/mission/mission_support.h"
#include "tests/support/engine_harness.h"

using engine::GameObject;

namespace {

struct Part : engine::Component {};

class NeedComponent : public testkit::EngineHarness {};

}  // namespace

// Results are compared by address, because the question is which object's Part comes back. The
// kept pointer is passed in and may be rewritten by the call, so both the return value and the
// pointer are checked.
TEST_F(NeedComponent, AKeptPartIsGivenOnlyWhileItIsTheObjectsOwn) {
    GameObject *a = nullptr, *b = nullptr, *parent = nullptr, *bare = nullptr;
    Part *on_a = nullptr, *on_b = nullptr, *on_child = nullptr;
    build([&](engine::Scene& s) {
        a = &s.create("A");
        on_a = &a->add_component<Part>();
        b = &s.create("B");
        on_b = &b->add_component<Part>();
        parent = &s.create("Parent");
        on_child = &parent->create_child("Child").add_component<Part>();
        bare = &s.create("Bare");
    });
    // One call: the pointer held before it, the part it must return, and the pointer held after
    // it. In the last case on_a goes in, on_child comes back, and the pointer ends null because a
    // child's part is not the parent's own.
    struct Case {
        const char* name;
        GameObject* object;
        Part* kept_before;
        Part* given;
        Part* kept_after;
    };
    const Case cases[] = {
        {"found on the object, then kept", a, nullptr, on_a, on_a},
        {"kept and still the object's own", a, on_a, on_a, on_a},
        {"kept from another object", b, on_a, on_b, on_b},
        {"found below the object: not kept", parent, on_a, on_child, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part* kept = c.kept_before;
        EXPECT_EQ(&mission::need_component<Part>(*c.object, "Part", kept), c.given);
        EXPECT_EQ(kept, c.kept_after);
    }
    // A pointer kept from A must not hide that Bare has no Part.
    Part* kept = on_a;
    EXPECT_THROW(mission::need_component<Part>(*bare, "Part", kept), std::logic_error);
}
