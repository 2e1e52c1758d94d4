// get_component answers with the first live component of the type or one derived from it, as a
// walk of the object's components would, however often it is asked and whatever was added or
// destroyed in between.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "tests/engine/engine_fixture.h"

namespace component_lookup_test {
namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

struct Wheel : Component {};
struct SpareWheel : Wheel {};
struct Horn : Component {};
// Not a component: found through a cross-cast.
struct Honks {
    virtual ~Honks() = default;
};
struct LoudHorn : Horn, Honks {};

// Asks its object for each type as it goes, from the middle of the object's destruction.
class AsksWhenDestroyed : public Component {
  public:
    explicit AsksWhenDestroyed(std::vector<std::string>& out) : out_(out) {}
    void when_destroyed() override {
        out_.push_back(std::string("wheel ") + (object().get_component<Wheel>() ? "yes" : "no") +
                       ", self " + (object().get_component<AsksWhenDestroyed>() ? "yes" : "no"));
    }

  private:
    std::vector<std::string>& out_;
};

TEST_F(EngineTest, ComponentLookupFollowsWhatIsAddedAndDestroyed) {
    GameObject* bus = nullptr;
    build([&](Scene& s) { bus = &s.create("Bus"); });
    EXPECT_EQ(bus->get_component<Wheel>(), nullptr);
    EXPECT_EQ(bus->get_component<Honks>(), nullptr);

    auto& spare = bus->add_component<SpareWheel>();
    EXPECT_EQ(bus->get_component<Wheel>(), &spare);
    auto& wheel = bus->add_component<Wheel>();
    // The first of the type or derived from it, asked again after another joined.
    EXPECT_EQ(bus->get_component<Wheel>(), &spare);
    EXPECT_EQ(bus->get_component<SpareWheel>(), &spare);
    EXPECT_EQ(static_cast<const GameObject*>(bus)->get_component<const Wheel>(), &spare);
    EXPECT_NE(&wheel, nullptr);

    EXPECT_EQ(bus->get_component<Horn>(), nullptr);
    auto& horn = bus->add_component<LoudHorn>();
    EXPECT_EQ(bus->get_component<Horn>(), &horn);
    EXPECT_EQ(bus->get_component<Honks>(), static_cast<Honks*>(&horn));

    std::vector<std::string> seen;
    bus->add_component<AsksWhenDestroyed>(seen);
    EXPECT_EQ(bus->get_component<Wheel>(), &spare);
    engine.destroy(*bus);
    frames(1);
    // The wheels went before it; it is itself still being destroyed.
    EXPECT_EQ(seen, std::vector<std::string>{"wheel no, self yes"});
}

}  // namespace
}  // namespace component_lookup_test
