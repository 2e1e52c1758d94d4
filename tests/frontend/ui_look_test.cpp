// The screens' looks follow the style role the scene gives an element, never
// its name: a panel built tomorrow under any name looks like the panels of today.
#include "frontend/ui_art.h"

#include <ostream>
#include <string>

#include "frontend/renderer.h"
#include "frontend/ui_tree.h"
#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

using Look = engine::RectTransform::Look;
using frontend::FaceLook;

// A panel of 400 x 200 at (100, 100): a rounded face leaves its very corner to the backdrop.
struct PanelCase {
    std::string name;
    bool panel_role;
    friend void PrintTo(const PanelCase& c, std::ostream* os) {
        *os << c.name << (c.panel_role ? " with the panel role" : " without a role");
    }
};

class PanelLookTest : public RenderTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelLookTest, APanelIsDrawnAsOneExactlyWhenItHasThePanelRole) {
    const PanelCase& c = GetParam();
    build([&](engine::Scene& s) {
        engine::GameObject& o = element(s, c.name, 100, 100, 400, 200);
        o.add_component<engine::Image>(kEngineRed);
        if (c.panel_role) o.get_component<engine::RectTransform>()->look = Look::Panel;
    });
    draw();
    EXPECT_TRUE(same_rgb(at(300, 200), kRed)) << "the face itself";
    if (c.panel_role)
        EXPECT_TRUE(same_rgb(at(101, 101), frontend::kBackdropColor)) << "a rounded corner";
    else
        EXPECT_TRUE(same_rgb(at(101, 101), kRed)) << "a plain rectangle, square to its corner";
}

INSTANTIATE_TEST_SUITE_P(WhateverItsName, PanelLookTest,
                         ::testing::Values(PanelCase{"ShopPanel", true},
                                           PanelCase{"eXITpenal", true}, PanelCase{"Offer", true},
                                           // A name that reads like a panel's does not make one.
                                           PanelCase{"ShopPanel", false},
                                           PanelCase{"Card_0", false},
                                           PanelCase{"SoundGlow0", false}),
                         [](const auto& info) {
                             return info.param.name +
                                    (info.param.panel_role ? "_WithTheRole" : "_WithoutIt");
                         });

// Pixels in the middle of a green button at `x` that are not its face: an icon over it.
int marked_on(const frontend::OffscreenCanvas& canvas, float x) {
    int n = 0;
    for (int py = 115; py < 145; ++py)
        for (int px = static_cast<int>(x) + 30; px < static_cast<int>(x) + 60; ++px)
            if (!same_rgb(canvas.pixel(px, py), kGreen, 40)) ++n;
    return n;
}

TEST_F(RenderTest, AButtonShowsTheIconItIsGivenWhateverItIsCalled) {
    struct Case {
        const char* name;
        const char* icon;
        float x;
    };
    const Case cases[] = {
        {"Pause", "", 100},  // the name of a button that has an icon gives none
        {"Halt", "icon_pause", 300},
    };
    build([&](engine::Scene& s) {
        for (const Case& c : cases) {
            engine::GameObject& o = element(s, c.name, c.x, 100, 90, 60);
            o.add_component<engine::Image>(kEngineGreen);
            o.add_component<engine::Button>();
            auto* rt = o.get_component<engine::RectTransform>();
            rt->icon = c.icon;
            rt->icon_only = true;
        }
    });
    draw();
    EXPECT_EQ(marked_on(canvas, cases[0].x), 0) << cases[0].name;
    EXPECT_GT(marked_on(canvas, cases[1].x), 20) << cases[1].name;
}

TEST(FaceLookTest, EachStyleRoleGetsItsFaceAndAButtonAlwaysLooksLikeOne) {
    struct Row {
        Look look;
        FaceLook face;
    };
    const Row rows[] = {
        {Look::Plain, FaceLook::Plain},           {Look::Panel, FaceLook::Panel},
        {Look::Meter, FaceLook::Panel},           {Look::Celebration, FaceLook::Panel},
        {Look::LockedCard, FaceLook::LockedCard}, {Look::Star, FaceLook::Plain},
        {Look::Skyline, FaceLook::Plain},
    };
    for (const Row& r : rows) {
        engine::RectTransform rt;
        rt.look = r.look;
        engine::Image image(kEngineRed);
        frontend::UiNode node;
        node.rect = {100, 100, 300, 200};
        node.image = &image;
        node.transform = &rt;
        EXPECT_EQ(frontend::face_look(node), r.face) << static_cast<int>(r.look);
        // A face that covers the whole canvas is a backdrop, plain whatever its role.
        node.rect = {0, 0, frontend::kCanvasWidth, frontend::kCanvasHeight};
        EXPECT_EQ(frontend::face_look(node), FaceLook::Plain) << static_cast<int>(r.look);
        engine::Button button;
        node.rect = {100, 100, 300, 200};
        node.button = &button;
        EXPECT_EQ(frontend::face_look(node), FaceLook::Button) << static_cast<int>(r.look);
    }
}

}  // namespace
}  // namespace fronttest
