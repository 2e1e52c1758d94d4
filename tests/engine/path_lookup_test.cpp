// Lookups by path answer what a walk of every loaded scene would, through every change that can
// add, drop, rename or move an object, including lookups made from a step that runs while an
// object is being destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "tests/engine/engine_fixture.h"

namespace path_lookup_test {
namespace {

using engine::GameObject;
using engine::Scene;

const std::vector<std::string> kPaths = {
    "A",      "A/Trailer", "B",       "B/Trailer", "B/Kid", "C", "A/C",   "D/Trailer", "D",
    "Hidden", "E",         "Renamed", "Clone",     "Gone",  "F", "G",    "",         "A//C",
    "A/Trailer/x"};

GameObject* walk_for(testkit::EngineHandle& e, const std::string& path) {
    for (Scene* s : e.loaded_scenes())
        if (GameObject* o = s->find(path)) return o;
    return e.keep_alive_scene().find(path);
}

// Every answer compared with a walk, from wherever it is asked.
std::vector<std::string> mismatches(testkit::EngineHandle& e, const std::string& when) {
    std::vector<std::string> out;
    for (const std::string& p : kPaths)
        if (e.find(p) != walk_for(e, p)) out.push_back(when + ": " + p);
    return out;
}

// Looks every path up as its object goes, when some of the tree is already marked and some not.
class LooksUpWhenDestroyed : public engine::Component {
  public:
    LooksUpWhenDestroyed(testkit::EngineHandle& e, std::vector<std::string>& out)
        : e_(e), out_(out) {}
    void when_destroyed() override {
        for (auto& m : mismatches(e_, "destroying " + object().path())) out_.push_back(m);
    }

  private:
    testkit::EngineHandle& e_;
    std::vector<std::string>& out_;
};

TEST_F(EngineTest, PathLookupFollowsEveryChange) {
    // Mismatches seen by the steps of objects going, the engine's own teardown included.
    std::vector<std::string>& wrong = journal;
    scene(0, "Town", [&](Scene& s) {
        // Roots torn down one after the other with the scene, each looking the other up.
        for (const char* name : {"F", "G"})
            s.create(name).add_component<LooksUpWhenDestroyed>(engine, wrong);
        for (const char* name : {"A", "B", "C"}) {
            GameObject& o = s.create(name);
            o.create_child("Trailer");
        }
        s.create("Hidden").set_active(false);
    });
    scene(1, "Extra", [](Scene& s) { s.create("E"); });
    engine.start(0);

    auto obj = [&](const char* path) { return engine.find(path); };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"as built", [] {}},
        {"a later object", [&] { engine.create_object("D"); }},
        {"a child added", [&] { obj("B")->create_child("Kid"); }},
        {"an object renamed", [&] { obj("Hidden")->set_name("Renamed"); }},
        {"renamed back", [&] { obj("Renamed")->set_name("Hidden"); }},
        {"a root moved under another", [&] { obj("C")->set_parent(obj("A")); }},
        {"a child moved to another parent", [&] { obj("B/Trailer")->set_parent(obj("D")); }},
        {"a copy made",
         [&] { engine.instantiate([](GameObject& o) { o.create_child("Trailer"); }, {}, {}); }},
        {"a root kept alive", [&] { engine.keep_alive(*obj("A")); }},
        {"a scene added on top",
         [&] {
             engine.load_scene_additive("Extra");
             frames(1);
         }},
        {"destroyed, before the frame ends", [&] { engine.destroy(*obj("D")); }},
        {"destroyed, after the frame", [&] { frames(1); }},
        {"a child destroyed whose name comes back",
         [&] {
             GameObject* b = obj("B");
             engine.destroy(*obj("B/Kid"));
             b->create_child("Kid");
         }},
        {"the scene on top unloaded",
         [&] {
             engine.unload_scene("Extra");
             frames(1);
         }},
        {"a tree destroyed whose steps look paths up",
         [&] {
             GameObject& gone = engine.create_object("Gone");
             gone.add_component<LooksUpWhenDestroyed>(engine, wrong);
             gone.create_child("Trailer").add_component<LooksUpWhenDestroyed>(engine, wrong);
             engine.find("Gone/Trailer");
             frames(1);
             engine.destroy(gone);
             frames(1);
         }},
        {"the scene replaced",
         [&] {
             engine.load_scene("Town");
             frames(1);
         }},
    };
    auto walked = [&] {
        std::vector<GameObject*> out;
        for (const std::string& p : kPaths) out.push_back(walk_for(engine, p));
        return out;
    };
    for (const Step& step : steps) {
        const auto before = walked();
        const std::uint64_t version = static_cast<engine::Engine&>(engine).paths_version();
        step.change();
        for (auto& m : mismatches(engine, step.what)) wrong.push_back(m);
        // Whoever keeps an answer while the version stands still must not miss a change.
        if (walked() != before && static_cast<engine::Engine&>(engine).paths_version() == version)
            wrong.push_back(std::string(step.what) + ": answers changed, the version did not");
    }
    // Frames that change nothing leave it standing, so that keeping answers pays.
    const std::uint64_t settled = static_cast<engine::Engine&>(engine).paths_version();
    frames(5);
    EXPECT_EQ(static_cast<engine::Engine&>(engine).paths_version(), settled);
    EXPECT_EQ(wrong, std::vector<std::string>{});
    wrong.clear();
}

TEST_F(EngineTest, PathLookupsBuiltOnTheFlyStayAnswered) {
    build([](Scene& s) { s.create("Panel").create_child("Row7"); });
    // Far more distinct paths than are ever kept at once: every answer still right.
    for (int i = 0; i < 3000; ++i) {
        const std::string path = "Panel/Row" + std::to_string(i % 1500);
        EXPECT_EQ(engine.find(path) != nullptr, i % 1500 == 7) << path;
    }
}

}  // namespace
}  // namespace path_lookup_test
