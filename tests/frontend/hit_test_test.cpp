// Which button a click presses: the topmost thing under the pointer decides.
#include "frontend/hit_test.h"

#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

using engine::GameObject;

// Checks which button a point belongs to when buttons overlap, are covered or can't be pressed.
// Each test builds a small scene, collects its UI tree, turns that into a hit list and asks for
// the name at chosen points, where an empty string means that no button takes the click. A hit
// list is a snapshot, so it has to be built again after a change to the scene, as the fixture's
// click does on every call. Buttons made here also get an image, which gives them a face to be
// drawn.
engine::Button& button(engine::Scene& s, const std::string& name, float x, float y, float w,
                       float h) {
    GameObject& o = element(s, name, x, y, w, h);
    o.add_component<engine::Image>(kEngineBlue);
    return o.add_component<engine::Button>();
}

class HitTest : public RenderTest {
  protected:
    std::string click(float x, float y) {
        return frontend::button_at(frontend::build_hit_list(frontend::collect_ui(engine)), x, y);
    }
};

// "Back" lies under "Play" where they overlap (150..200); "Play" is the later sibling.
TEST_F(HitTest, TheTopmostPressableButtonUnderThePointerIsPicked) {
    // The change is applied after the scene has started but before the hit list is built. The two
    // strings are the names expected where the buttons overlap and where only Back lies.
    struct Case {
        const char* name;
        std::function<void(testkit::EngineHandle&)> change;
        std::string overlap, back_only;
    };
    const Case cases[] = {
        {"both pressable", [](testkit::EngineHandle&) {}, "Play", "Back"},
        {"top one hidden", [](testkit::EngineHandle& e) { e.find("Play")->set_active(false); }, "Back",
         "Back"},
        {"top one not interactable",
         [](testkit::EngineHandle& e) {
             // Play's image is still enabled here, yet the click falls through to Back. A plain
             // image without a button would stop it, as the popup test below shows.
             e.find("Play")->get_component<engine::Button>()->interactable = false;
         },
         "Back", "Back"},
        {"top one's button disabled",
         [](testkit::EngineHandle& e) {
             e.find("Play")->get_component<engine::Button>()->set_enabled(false);
         },
         "Back", "Back"},
        {"bottom one not interactable",
         [](testkit::EngineHandle& e) {
             e.find("Back")->get_component<engine::Button>()->interactable = false;
         },
         "Play", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new engine, so one case's change can't reach the next. The services
        // are declared first and so outlive the engine built on them.
        platform::Services services;
        testkit::OwnedEngine e(services);
        e.register_scene(0, "S", [](engine::Scene& s) {
            button(s, "Back", 100, 100, 100, 100);
            button(s, "Play", 150, 100, 100, 100);
        });
        e.start(0);
        c.change(e);
        frontend::HitList hits = frontend::build_hit_list(frontend::collect_ui(e));
        // Back spans x 100 to 200 and Play 150 to 250, so 175 is in both, 120 in Back alone and
        // 300 in neither.
        EXPECT_EQ(frontend::button_at(hits, 175, 150), c.overlap);
        EXPECT_EQ(frontend::button_at(hits, 120, 150), c.back_only);
        EXPECT_EQ(frontend::button_at(hits, 300, 150), "") << "nothing there";
    }
}

TEST_F(HitTest, ALabelOnAButtonPressesTheButton) {
    build([](engine::Scene& s) {
        GameObject& b = element(s, "Play", 100, 100, 200, 80);
        b.add_component<engine::Image>(kEngineBlue);
        b.add_component<engine::Button>();
        // Positions are relative to the parent: the caption starts at (120, 120) and the icon
        // covers 120 to 140 from there, so the click at (125, 125) lands two levels below the
        // button.
        GameObject& caption = element(b, "Caption", 20, 20, 160, 40);
        caption.add_component<engine::Text>("Play");
        element(caption, "Icon", 0, 0, 20, 20).add_component<engine::Image>(kEngineRed);
    });
    EXPECT_EQ(click(150, 140), "Play");
    EXPECT_EQ(click(125, 125), "Play") << "an icon inside the caption";
    // The path is the one a run script presses by.
    EXPECT_EQ(engine.find(click(150, 140)), engine.find("Play"));
}

TEST_F(HitTest, AVisiblePanelOverAButtonTakesTheClickAndAnEmptyOneDoesNot) {
    engine::Image* cover = nullptr;
    build([&](engine::Scene& s) {
        button(s, "Play", 100, 100, 200, 80);
        GameObject& popup = element(s, "Popup", 0, 0, 1280, 720);
        cover = &popup.add_component<engine::Image>(engine::Color{0, 0, 0, 0.5f});
        button(s, "Ok", 600, 300, 100, 60);
    });
    EXPECT_EQ(click(150, 140), "") << "behind a popup's backdrop";
    // The popup covers the whole canvas, but Ok is a later sibling and so lies above it.
    EXPECT_EQ(click(650, 330), "Ok");
    cover->color.a = 0;
    EXPECT_EQ(click(150, 140), "Play");
    cover->set_enabled(false);
    // Alpha goes back to 1 so that only the disabled image, not transparency, can explain the
    // click getting through.
    cover->color.a = 1;
    EXPECT_EQ(click(150, 140), "Play");
}

TEST_F(HitTest, ButtonsOfLaterScenesAreOverEarlierOnes) {
    engine.register_scene(0, "Menu",
                          [](engine::Scene& s) { button(s, "Play", 100, 100, 200, 80); });
    engine.register_scene(1, "Popup",
                          [](engine::Scene& s) { button(s, "Close", 150, 100, 200, 80); });
    engine.start(0);
    engine.load_scene_additive("Popup");
    engine.frame(1.0 / 60);
    // Play spans x 100 to 300 and Close 150 to 350, so 200 lies in both and 120 in Play alone.
    EXPECT_EQ(click(200, 140), "Close");
    EXPECT_EQ(click(120, 140), "Play");
}

}  // namespace
}  // namespace fronttest
