/*
 * Follows objects through their life: built, shown, hidden, paused and destroyed, with parents
 * passing changes down to what lies below them. Most tests attach Recorders, which write
 * "label.event" into the fixture's shared journal, and compare the whole journal, so a missing,
 * extra or misplaced callback fails the test. Scene builders run when the engine starts; first
 * frames, updates and removals need frames to be run. That is why tests check the journal before
 * and after a frame, and clear it to look at one step alone.
 */
#include "tests/engine/engine_fixture.h"

using engine::GameObject;
using engine::Scene;
using Journal = std::vector<std::string>;

TEST_F(EngineTest, WholeSceneIsCreatedBeforeAnyFirstFrame) {
    scene(0, "S", [&](Scene& s) {
        recorder(s.create("A"), "a");
        GameObject& b = s.create("B");
        recorder(b, "b");
        recorder(b.create_child("C"), "c");
    });
    // Starting builds the scene but runs no first frame. Each component is created and shown
    // before the next is built, while first frames wait until all exist, so a first frame can look
    // up any object of its scene.
    engine.start(0);
    EXPECT_EQ(journal,
              (Journal{"a.created", "a.shown", "b.created", "b.shown", "c.created", "c.shown"}));
    frames(1);
    EXPECT_EQ(journal, (Journal{"a.created", "a.shown", "b.created", "b.shown", "c.created",
                                "c.shown", "a.first_frame", "b.first_frame", "c.first_frame"}));
}

TEST_F(EngineTest, HiddenObjectIsCreatedWhenFirstShownAndStartsBeforeItsFirstFrame) {
    GameObject* hidden = nullptr;
    testkit::Recorder* rec = nullptr;
    scene(0, "S", [&](Scene& s) {
        hidden = &s.create("H");
        // Hidden before the recorder is attached; on an active object, attaching would run created
        // and shown straight away.
        hidden->set_active(false);
        rec = &recorder(*hidden, "h");
    });
    engine.start(0);
    frames(3);
    EXPECT_TRUE(journal.empty());
    // Created and shown run inside this call, without waiting for a frame.
    hidden->set_active(true);
    EXPECT_EQ(journal, (Journal{"h.created", "h.shown"}));
    frames(1);
    EXPECT_EQ(journal.back(), "h.first_frame");
    // First frame and first update fall in the same frame.
    EXPECT_EQ(rec->frames, 1);
    hidden->set_active(false);
    hidden->set_active(true);
    EXPECT_EQ(journal, (Journal{"h.created", "h.shown", "h.first_frame", "h.hidden", "h.shown"}))
        << "created and first frame run once only";
}

TEST_F(EngineTest, HidingAParentHidesTheSubtreeAndOnlyChangedObjectsAreTold) {
    GameObject *parent = nullptr, *off_child = nullptr;
    scene(0, "S", [&](Scene& s) {
        parent = &s.create("P");
        recorder(*parent, "p");
        recorder(parent->create_child("On"), "on");
        off_child = &parent->create_child("Off");
        off_child->set_active(false);
        recorder(*off_child, "off");
    });
    engine.start(0);
    journal.clear();
    parent->set_active(false);
    // The child that was already switched off hears nothing, as its visible state did not change.
    EXPECT_EQ(journal, (Journal{"p.hidden", "on.hidden"}));
    EXPECT_FALSE(parent->find("On")->active_in_hierarchy());
    journal.clear();
    off_child->set_active(true);  // parent still hidden: nothing runs
    EXPECT_TRUE(journal.empty());
    parent->set_active(true);
    // Switching the child on under a hidden parent only stored its own flag. Now that the parent
    // is shown the child becomes active for the first time, so it is created here as well.
    EXPECT_EQ(journal, (Journal{"p.shown", "on.shown", "off.created", "off.shown"}));
}

TEST_F(EngineTest, DisabledComponentGetsNoFramesButItsDelayedCallsGoOn) {
    struct Ticker : engine::Component {
        int frames = 0, calls = 0;
        void every_frame() override { ++frames; }
        void Tick() { ++calls; }
    };
    Ticker* t = nullptr;
    scene(0, "S", [&](Scene& s) { t = &s.create("T").add_component<Ticker>(); });
    engine.start(0);
    frames(2);
    // Asked for before the component is disabled; the call falls due while it is disabled and must
    // still run, while the frame count stays at 2.
    t->invoke(&Ticker::Tick, 0.5f);
    t->set_enabled(false);
    seconds(1);
    EXPECT_EQ(t->frames, 2);
    EXPECT_EQ(t->calls, 1);
}

TEST_F(EngineTest, ComponentAddedToLiveObjectWakesAtOnce) {
    GameObject* o = nullptr;
    scene(0, "S", [&](Scene& s) { o = &s.create("O"); });
    engine.start(0);
    recorder(*o, "late");
    EXPECT_EQ(journal, (Journal{"late.created", "late.shown"}));
}

TEST_F(EngineTest, TemplateInstancesAreIndependentCopiesAtTheirPose) {
    // The template is a function that runs once per instance on a new root, so tag, child and
    // recorder are made anew each time and nothing is shared between the copies.
    engine::Template bus = [&](GameObject& root) {
        root.set_tag("Player");
        root.create_child("Door");
        recorder(root, "bus");
    };
    scene(0, "S", [](Scene& s) { s.create("World"); });
    engine.start(0);
    GameObject& a = engine.instantiate(bus, {1, 0, 2}, {0, 90, 0}, nullptr, "BusA");
    GameObject& b = engine.instantiate(bus, {5, 0, 5}, {0, 0, 0}, nullptr, "BusB");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.position(), (engine::Vec3{1, 0, 2}));
    EXPECT_FLOAT_EQ(a.euler_angles().y, 90);
    EXPECT_NE(a.find("Door"), b.find("Door"));
    EXPECT_EQ(engine.find_with_tag("Player").size(), 2u);
    // No frame has run since, so there are no first-frame entries: instantiating creates and shows
    // at once.
    EXPECT_EQ(journal, (Journal{"bus.created", "bus.shown", "bus.created", "bus.shown"}));
}

TEST_F(EngineTest, DestroyRunsHiddenAndDestroyedAndRemovesAtEndOfFrame) {
    GameObject* o = nullptr;
    scene(0, "S", [&](Scene& s) {
        o = &s.create("O");
        recorder(*o, "o");
        recorder(o->create_child("Kid"), "kid");
    });
    engine.start(0);
    frames(1);
    journal.clear();
    engine.destroy(*o);
    // The object can't be found as soon as it is marked, before the frame that removes it.
    EXPECT_EQ(engine.find("O"), nullptr);
    frames(1);
    // The whole subtree is hidden before anything in it is destroyed, parent before child in both
    // rounds.
    EXPECT_EQ(journal, (Journal{"o.hidden", "kid.hidden", "o.destroyed", "kid.destroyed"}));
    EXPECT_TRUE(engine.active_scene()->roots().empty());
}

TEST_F(EngineTest, ChildTransformFollowsParentYawAndPosition) {
    GameObject* parent = nullptr;
    scene(0, "S", [&](Scene& s) {
        parent = &s.create("P");
        parent->create_child("C").set_local_position({0, 0, 2});
    });
    engine.start(0);
    parent->set_position({10, 0, 0});
    parent->set_euler_angles({0, 90, 0});
    GameObject* c = parent->find("C");
    // A yaw of 90 degrees turns the parent's forward axis from z to x, so the child's local (0, 0,
    // 2) becomes (2, 0, 0) and lands at 10 + 2 = 12.
    EXPECT_NEAR(c->position().x, 12, 1e-4);
    EXPECT_NEAR(c->position().z, 0, 1e-4);
    c->set_position({10, 0, -3});
    // The world offset from the parent is (0, 0, -3). Under a yaw of 90 the local x axis points
    // along world -z, so that is +3 on local x.
    EXPECT_NEAR(c->local_position().x, 3, 1e-4) << "local to the turned parent";
    EXPECT_NEAR(c->position().z, -3, 1e-4);
    EXPECT_NEAR(c->forward().x, 1, 1e-4);
    c->look_at({10, 0, 10});
    // The target lies straight along world z, so the world yaw is 0 even though the parent is
    // still turned by 90.
    EXPECT_NEAR(c->euler_angles().y, 0, 1e-3);
}

// World values are kept between reads: every change above an object must reach it, and an
// object moved elsewhere must stop following its old parents.
TEST_F(EngineTest, WorldPoseReadBeforeAChangeAboveFollowsIt) {
    struct Case {
        const char* name;
        std::function<void(GameObject& grand, GameObject& parent, GameObject& leaf,
                           GameObject& other)>
            change;
        engine::Vec3 position;
        engine::Vec3 forward;
    };
    // Before each change the leaf is at (0, 0, 12). Changing parents keeps the world pose, so the
    // leaf moved elsewhere stays there when its old grandparent moves. In the last case it lies at
    // (-100, 0, 12) from the new parent's parent; a yaw of 90 makes that (12, 0, 100), and adding
    // (100, 0, 0) gives (112, 0, 100).
    const Case cases[] = {
        {"the grandparent moves",
         [](auto& g, auto&, auto&, auto&) {
             g.set_position({5, 0, 0});
         },
         {5, 0, 12},
         {0, 0, 1}},
        {"the grandparent turns",
         [](auto& g, auto&, auto&, auto&) {
             g.set_local_euler_angles({0, 90, 0});
         },
         {12, 0, 0},
         {1, 0, 0}},
        {"the grandparent grows",
         [](auto& g, auto&, auto&, auto&) {
             g.set_local_scale({2, 2, 2});
         },
         {0, 0, 24},
         {0, 0, 1}},
        {"the parent moves locally",
         [](auto&, auto& p, auto&, auto&) {
             p.set_local_position({0, 0, 20});
         },
         {0, 0, 22},
         {0, 0, 1}},
        {"the leaf goes under another object, then the old grandparent moves",
         [](auto& g, auto&, auto& l, auto& o) {
             l.set_parent(&o);
             g.set_position({5, 0, 0});
         },
         {0, 0, 12},
         {0, 0, 1}},
        {"the parent goes under another object, which then turns",
         [](auto&, auto& p, auto&, auto& o) {
             p.set_parent(&o);
             o.set_euler_angles({0, 90, 0});
         },
         {112, 0, 100},
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects of earlier cases stay in the engine, so each round builds its own set under
        // names carrying the case.
        GameObject& grand = engine.create_object(std::string("G ") + c.name);
        GameObject& parent = grand.create_child("P");
        parent.set_local_position({0, 0, 10});
        GameObject& leaf = parent.create_child("L");
        leaf.set_local_position({0, 0, 2});
        GameObject& other = engine.create_object(std::string("O ") + c.name);
        other.set_position({100, 0, 0});
        ASSERT_NEAR(leaf.position().z, 12, 1e-4);  // read, and so kept, before the change
        ASSERT_NEAR(leaf.forward().z, 1, 1e-4);
        c.change(grand, parent, leaf, other);
        EXPECT_NEAR(leaf.position().x, c.position.x, 1e-3);
        EXPECT_NEAR(leaf.position().z, c.position.z, 1e-3);
        EXPECT_NEAR(leaf.forward().x, c.forward.x, 1e-4);
        EXPECT_NEAR(leaf.forward().z, c.forward.z, 1e-4);
    }
}

namespace {
// Shows and hides other objects from its every_frame, once armed.
struct Toggler : engine::Component {
    std::vector<GameObject*> show, hide;
    bool armed = false;
    void every_frame() override {
        if (!armed) return;
        // Disarmed before acting, so the changes happen in one frame and are not repeated in the
        // next.
        armed = false;
        for (GameObject* o : show) o->set_active(true);
        for (GameObject* o : hide) o->set_active(false);
    }
};
}  // namespace

// The frame walks its components in the order they were attached: one shown by a step earlier
// in the walk still gets this frame's every_frame, one the walk has passed waits for the next.
TEST_F(EngineTest, ObjectsShownDuringTheUpdatePassJoinItOnlyWhereTheWalkHasNotPassed) {
    GameObject *early = nullptr, *late = nullptr, *hidden = nullptr;
    Toggler* toggler = nullptr;
    scene(0, "S", [&](Scene& s) {
        // The order of attachment is the point of this setup: e comes before the toggler, l and h
        // after it.
        early = &s.create("E");
        recorder(*early, "e").log_frames = true;
        toggler = &s.create("T").add_component<Toggler>();
        late = &s.create("L");
        recorder(*late, "l").log_frames = true;
        hidden = &s.create("H");
        recorder(*hidden, "h").log_frames = true;
    });
    engine.start(0);
    // Gets the first-frame callbacks over with, so that they don't show up in the journals
    // compared below.
    frames(1);
    early->set_active(false);
    late->set_active(false);
    toggler->show = {early, late};
    toggler->hide = {hidden};
    toggler->armed = true;
    journal.clear();
    frames(1);
    // The walk had passed e when it was shown, so e gets no frame; l comes later and does. The
    // recorder h is hidden before the walk reaches it and gets none.
    EXPECT_EQ(journal, (Journal{"e.shown", "l.shown", "h.hidden", "l.frame"}));
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (Journal{"e.frame", "l.frame"}));
}

namespace {

// Notes each change of the app's state it hears as "<label>.paused" or "<label>.resumed".
class PauseListener : public engine::Component {
  public:
    PauseListener(Journal& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    void on_application_pause(bool paused) override {
        journal_.push_back(label_ + (paused ? ".paused" : ".resumed"));
        // Runs after the entry is written, so whatever the hook does to other objects comes after
        // this component's own note.
        if (on_pause) on_pause();
    }
    std::function<void()> on_pause;

  private:
    Journal& journal_;
    std::string label_;
};

}  // namespace

TEST_F(EngineTest, TheAppsPauseReachesEveryActiveComponentOncePerChange) {
    PauseListener *first = nullptr, *disabled = nullptr;
    GameObject* doomed = nullptr;
    scene(0, "S", [&](Scene& s) {
        first = &s.create("A").add_component<PauseListener>(journal, "a");
        disabled = &s.create("D").add_component<PauseListener>(journal, "d");
        // One listener is disabled and another sits below a hidden parent; neither d nor c may
        // appear in the journal.
        disabled->set_enabled(false);
        GameObject& hidden = s.create("H");
        hidden.create_child("C").add_component<PauseListener>(journal, "c");
        hidden.set_active(false);
        doomed = &s.create("X");
        doomed->add_component<PauseListener>(journal, "x");
    });
    engine.start(0);
    frames(1);
    // A handler that destroys a later object, and one that makes a new one: neither hears it.
    first->on_pause = [&] {
        // The pointer is cleared after the destroy, so the object is destroyed once even if the
        // hook runs again.
        if (doomed) {
            engine.destroy(*doomed);
            doomed = nullptr;
        }
        engine.active_scene()->create("New").add_component<PauseListener>(journal, "new");
    };

    engine.application_pause(true);
    // Of the five listeners just a is heard: x was destroyed during the round, before its turn,
    // and the one created during it is not added to it.
    EXPECT_EQ(journal, (Journal{"a.paused"}));
    engine.application_pause(true);
    EXPECT_EQ(journal, (Journal{"a.paused"})) << "told again with nothing changed";
    EXPECT_TRUE(engine.application_paused());
    // Without this the resume would run the hook again and create another object.
    first->on_pause = nullptr;
    frames(1);
    engine.application_pause(false);
    // The new object hears the resume although it never heard the pause: who is told depends on
    // what is active when the change comes.
    EXPECT_EQ(journal, (Journal{"a.paused", "a.resumed", "new.resumed"}));
}
