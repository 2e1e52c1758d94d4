// The SDK test screen's buttons.
#include <gtest/gtest.h>

#include <string>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/ads_start.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace sdk_test;
using ZebAdSdk::AdsStart;
using ZebAdSdk::OrvexAds;

// Builds the test screen in scene 1 and runs one frame of it, so each test body starts with the
// screen already up. The two pointers refer to components made while scene 1 was built, and the
// tests press the screen's buttons by calling its methods directly.
class AdsStartTest : public SdkTest {
  protected:
    AdsStartTest() {
        engine.register_scene(1, "SdkTest", [this](engine::Scene& scene) {
            auto& root = scene.create("Canvas");
            label = &root.add_component<engine::Text>();
            screen = &root.add_component<AdsStart>();
            screen->maintext = label;
        });
        // Gives levelload a scene to go to; its name is what the last test looks for.
        engine.register_scene(2, "Next", [](engine::Scene& scene) { scene.create("Empty"); });
        engine.start(1);
        // The screen does its first-frame work here, which the first test checks without running a
        // frame itself.
        engine.frame(1.0 / 60);
    }
    engine::Text* label = nullptr;
    AdsStart* screen = nullptr;
};

TEST_F(AdsStartTest, FirstFrameRecordsTheTestEventsAndShowsTheProduct) {
    EXPECT_FALSE(AdsStart::onetime);
    EXPECT_EQ(analytics(), (std::vector<std::string>{"facebook:Level-1", "usage:Level Fail"}));
    EXPECT_EQ(label->text, "City Bus Driver");
}

TEST_F(AdsStartTest, PackageButtonShowsAPackageAndOpensItsStorePage) {
    // Every slot holds the same address, so the result doesn't depend on which one the button
    // picks.
    OrvexAds::arrpackages.fill("http://h/icons/com.zebgames.taxi.sim.png");
    screen->printpackages();
    EXPECT_EQ(label->text, "http://h/icons/com.zebgames.taxi.sim.png");
    EXPECT_TRUE(logged("printhttp://h/icons/com.zebgames.taxi.sim.png"));
    // The store id is the icon's file name without ".png": ".../icons/com.zebgames.taxi.sim.png"
    // gives "com.zebgames.taxi.sim".
    EXPECT_EQ(device.opened_urls,
              (std::vector<std::string>{
                  "https://play.example.com/store/apps/details?id=com.zebgames.taxi.sim"}));
}

TEST_F(AdsStartTest, InformationButtons) {
    AGameUtils::MORE_APPS_DN = "ZEB Games";
    OrvexAds::UR = "http://h/full.xml";
    screen->get_bundleindetifier();
    EXPECT_EQ(label->text, "com.zebgames.citybus.driver");
    screen->get_siteurl();
    EXPECT_EQ(label->text, "http://h/full.xml");
    screen->get_domainname();
    EXPECT_EQ(label->text, "ZEB Games");
    // The list holds a single address after three buttons, so only the domain name button opens a
    // page. The space in "ZEB Games" is escaped as %20.
    EXPECT_EQ(
        device.opened_urls,
        (std::vector<std::string>{"https://play.example.com/store/apps/developer?id=ZEB%20Games"}));
}

TEST_F(AdsStartTest, MovieAndNextLevel) {
    screen->showmovie();
    EXPECT_EQ(device.movies_played, (std::vector<std::string>{"loading.mp4"}));
    screen->levelload();
    // The scene change is checked after one more frame, which gives the load its chance to take
    // effect.
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.active_scene()->name(), "Next");
}

}  // namespace
