// The coin shop's watch button over the real mediation controller and scripted networks: 100
// coins for every earned video, nothing for a skipped one, and never twice for one video however
// often the button was pressed.
#include <gtest/gtest.h>

#include <random>

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/orvex_ads.h"
#include "app/scenes/ad_layer_objects.h"
#include "game/shell/watch_video_caller.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_ad_network.h"

using engine::GameObject;
using shell_test::ShellTest;
using ZebAdSdk::OrvexAds;

namespace {

class WatchVideoTest : public ShellTest {
  protected:
    WatchVideoTest() {
        scene(1, "Splash",
              [](engine::Scene& s) { app::scenes::build_ad_mediation(s.create("AdManager")); });
        scene(shell_test::kMainMenu, "Main_Menu", [this](engine::Scene& s) {
            GameObject& shop = s.create("WatchVideo");
            caller = &shop.add_component<WatchVideoCaller>();
            button(shop, "Watch", [this] { caller->showvideo(); });
        });
        scene(shell_test::kGameplay, "Gameplay", [](engine::Scene& s) { s.create("Nothing"); });
        engine.start(1);
        frames(1);
        controller = AdsMainManagerController::instance;
        OrvexAds::ni.addata(4, "admob", 0);
        enter_menu();
    }
    void enter_menu() {
        engine.load_scene("Main_Menu");
        frames(1);
    }
    /// What the network does with the video it was asked to show.
    enum class Outcome { Earned, Skipped };
    /// The network that showed a video reports an earned reward, as its adapter does.
    void finish(Outcome o) {
        if (o == Outcome::Earned) controller->give_Reward();
        nets["admob"].rewarded = true;  // the refill arrives
    }
    int coins() { return store.get_int("TotalEarning"); }
    int shows() const {
        int n = 0;
        for (const auto& c : nets.journal) n += c == "admob.show_rewarded@4";
        return n;
    }

    test_support::ScriptedNetworks nets;
    AdsMainManagerController* controller = nullptr;
    WatchVideoCaller* caller = nullptr;
};

TEST_F(WatchVideoTest, PaysOnceForEachEarnedVideoAndNothingForASkippedOne) {
    // p: a press of the watch button; e / s: the video shown ends earned / skipped;
    // c: the controller's second cascade (it drops every handler); m: the menu is left and
    // entered again.
    struct Case {
        const char* steps;
        int coins;
    };
    const Case cases[] = {
        {"pe", 100},   {"ps", 0},    {"ppe", 100}, {"pppe", 100}, {"pepe", 200},
        {"pspe", 100}, {"pee", 200}, {"pce", 0},   {"pmme", 100}, {"pmpe", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        store.set_int("TotalEarning", 0);
        AdsMainManagerController::removeall_rewardevent();
        nets["admob"].rewarded = true;
        for (const char* s = c.steps; *s; ++s) {
            switch (*s) {
                case 'p':
                    press("WatchVideo/Watch");
                    break;
                case 'e':
                    finish(Outcome::Earned);
                    break;
                case 's':
                    finish(Outcome::Skipped);
                    break;
                case 'c':
                    controller->Load_RewardedVideoAd();
                    break;
                case 'm':
                    engine.load_scene("Gameplay");
                    frames(1);
                    enter_menu();
                    break;
            }
        }
        EXPECT_EQ(coins(), c.coins);
    }
}

TEST_F(WatchVideoTest, APressAsksTheControllerForOneVideo) {
    nets["admob"].rewarded = true;
    press("WatchVideo/Watch");
    EXPECT_EQ(test_support::RecordingAdLayer::count("loadReward_VideoAd"), 1);
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(AdsMainManagerController::videocomplete.size(), 1u);
    press("WatchVideo/Watch");  // nothing ready now: the walk falls back, still one handler
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(AdsMainManagerController::videocomplete.size(), 1u);
}

TEST_F(WatchVideoTest, SoakOfTenThousandVideosPaysEveryEarnedOneExactlyOnce) {
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> roll(0, 99);
    int earned = 0;
    for (int video = 0; video < 10000; ++video) {
        nets["admob"].rewarded = roll(rng) < 90;  // sometimes nothing has filled
        const int shows_before = shows();
        press("WatchVideo/Watch");
        if (roll(rng) < 25) press("WatchVideo/Watch");  // an impatient second press
        const bool shown = shows() > shows_before;
        if (roll(rng) < 3) {  // the menu is left while the video plays; its reward comes late
            engine.load_scene("Gameplay");
            frames(1);
            enter_menu();
        }
        if (shown && roll(rng) < 70) {
            controller->give_Reward();
            ++earned;
        }
    }
    EXPECT_GT(earned, 5000);
    EXPECT_EQ(coins(), 100 * earned);
}

}  // namespace
