// The map marker's second line through a whole mission, and on the ways a mission ends early.
#include "game/mission/map_marker_caption.h"
#include "tests/mission/mission_scene.h"

namespace {

class MapMarkerCaptionTest : public MissionSceneTest {
  protected:
    void begin_with_caption() {
        engine.set_physics(std::make_unique<physics::PhysicsWorld2D>());
        start_scene([this](engine::Scene& s) {
            m.build(s);
            engine::GameObject& marker = *m.registry->Map_Marker;
            auto& c = marker.add_component<MapMarkerCaption>();
            c.caption = &marker.child(1)->add_component<engine::Text>();
            c.mission = m.gameplay;
            caption = &c;
        });
        step();
    }
    /// The second line as a player reads it: its text, or "" while it is hidden.
    std::string second_line() const {
        return caption->caption->object().active_in_hierarchy() ? caption->caption->text : "";
    }

    MapMarkerCaption* caption = nullptr;
};

TEST_F(MapMarkerCaptionTest, NamesTheDropOffAsNextFromThePickUpAndGoesAtTheDropOff) {
    store.set_int("Selected_Level", 1);  // the marker follows the mission's own level
    begin_with_caption();
    EXPECT_EQ(second_line(), "Then: drop-off stop");
    pick_up();
    step();
    EXPECT_EQ(second_line(), "Next: drop-off stop") << "boarding";
    drop_off();
    step();
    EXPECT_EQ(second_line(), "") << "alighting";
    ASSERT_GT(steps_until([this] { return won(); }, 1000), 0);
    step(200);
    EXPECT_EQ(second_line(), "");
}

TEST_F(MapMarkerCaptionTest, AMissionLostOnTheWayKeepsTheLegItWasOn) {
    begin_with_caption();
    pick_up();
    m.gameplay->Fail();
    step(10);
    EXPECT_EQ(second_line(), "Next: drop-off stop");
}

}  // namespace
