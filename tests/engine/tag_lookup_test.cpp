// Tag lookups answer what a walk of every loaded scene would: the active objects carrying the
// tag, in scene order, through every change that can add, drop or move one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;

// The reference answer the lookups are held to: a depth-first walk, a parent before its children
// and children in their own order, through the loaded scenes first and the keep-alive scene last.
// It keeps nothing between calls, so it cannot go stale the way a stored list could.
std::vector<GameObject*> walk_for(testkit::EngineHandle& e, const std::string& tag) {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        // An inactive object ends its whole branch, since nothing below it can be active in the
        // hierarchy.
        if (!o->active_in_hierarchy()) return;
        if (o->tag() == tag) out.push_back(o);
        for (auto& k : o->children()) walk(k.get());
    };
    for (Scene* s : e.loaded_scenes())
        for (auto& r : s->roots()) walk(r.get());
    for (auto& r : e.keep_alive_scene().roots()) walk(r.get());
    return out;
}

// Paths tell the trailers apart, which all share one name. As strings they also outlive their
// objects, so a list taken before a destroy or a scene change can still be compared.
std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* o : objects) out.push_back(o->path());
    return out;
}

TEST_F(EngineTest, TagLookupFollowsEveryChangeInSceneOrder) {
    scene(0, "Town", [](Scene& s) {
        for (const char* name : {"A", "B", "C"}) {
            GameObject& o = s.create(name);
            o.set_tag("Car");
            o.create_child("Trailer").set_tag("Car");
        }
        s.create("Hidden").set_tag("Car");
        s.find("Hidden")->set_active(false);
    });
    scene(1, "Extra", [](Scene& s) { s.create("E").set_tag("Car"); });
    engine.start(0);

    auto obj = [&](const char* path) { return engine.find(path); };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other and must keep this order: the trailer moves under the D made
    // earlier, and the destroy step then takes D with that trailer below it. Objects are looked up
    // by path when a step runs, never held across steps.
    const std::vector<Step> steps = {
        {"as built", [] {}},
        {"a later object", [&] { engine.create_object("D").set_tag("Car"); }},
        {"a hidden one shown", [&] { obj("Hidden")->set_active(true); }},
        {"a parent hidden", [&] { obj("A")->set_active(false); }},
        {"the parent shown again", [&] { obj("A")->set_active(true); }},
        {"a tag taken off", [&] { obj("B")->set_tag("Untagged"); }},
        {"the tag put back", [&] { obj("B")->set_tag("Car"); }},
        {"a car moved under another", [&] { obj("C")->set_parent(obj("A")); }},
        {"a trailer moved to the end", [&] { obj("B/Trailer")->set_parent(obj("D")); }},
        {"a root kept alive", [&] { engine.keep_alive(*obj("A")); }},
        {"a scene added on top",
         [&] {
             engine.load_scene_additive("Extra");
             frames(1);
         }},
        {"one destroyed",
         [&] {
             engine.destroy(*obj("D"));
             frames(1);
         }},
        {"a new untagged child tagged", [&] { obj("B")->create_child("Kid").set_tag("Car"); }},
        {"the scene replaced",
         [&] {
             engine.load_scene("Town");
             frames(1);
         }},
    };
    // A key taken before the first car, and the stamp a kept list trusts: an unchanged stamp
    // must mean an unchanged list.
    engine::Engine& raw = engine.get();
    const engine::Engine::TagKey key = raw.tag_key("Car");
    std::vector<std::string> kept = names(raw.with_tag(key));
    std::uint64_t kept_stamp = raw.tag_stamp(key);
    for (const Step& step : steps) {
        step.change();
        const std::vector<std::string> walked = names(walk_for(engine, "Car"));
        EXPECT_EQ(names(engine.find_with_tag("Car")), walked) << step.what;
        EXPECT_EQ(names(raw.with_tag(key)), walked) << step.what;
        // Only one direction is checked: an equal stamp must mean an equal list, while a new stamp
        // over an unchanged list is allowed.
        if (raw.tag_stamp(key) == kept_stamp) {
            EXPECT_EQ(kept, walked) << step.what;
        }
        // Renewed after every step, so the next one is measured against the state just before it.
        kept = walked;
        kept_stamp = raw.tag_stamp(key);
    }
    EXPECT_TRUE(engine.find_with_tag("Nobody").empty());
    EXPECT_TRUE(raw.with_tag(raw.tag_key("Nobody")).empty());
}

}  // namespace
