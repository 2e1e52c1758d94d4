// The main menu's greeting: at most one of the welcome, rate-us and daily-reward offers per
// visit, the one-time keys, and the welcome button's prize paid once.
#include <gtest/gtest.h>

#include "ads/sdk/orvex_ads.h"
#include "game/shell/daily_reward_script.h"
#include "game/shell/welcome_reward.h"
#include "tests/shell/shell_fixture.h"

using engine::GameObject;
using shell_test::ShellTest;
using ZebAdSdk::OrvexAds;
using Texts = std::vector<std::string>;

namespace {

// Listed in the order in which the greeting tries the offers: the first one that applies hides the
// rest.
struct Flags {
    bool welcome, rate, daily;
};

class WelcomeRewardTest : public ShellTest {
  protected:
    // The builder runs again at every load of the menu, so `welcome` points at the newest
    // component and a pointer saved before a visit is stale.
    WelcomeRewardTest() {
        scene(shell_test::kMainMenu, "Main_Menu", [this](engine::Scene& s) {
            GameObject& root = s.create("Main_Menu");
            welcome = &root.add_component<WelcomeReward>();
            welcome->Welcome = &panel(root, "Welcome");
            welcome->Rate = &panel(root, "Rate");
            welcome->DailyRewardButton = &panel(root, "DailyRewardButton");
            welcome->DailyRewardPanel = &panel(root, "DailyRewardPanel");
        });
    }
    /// Enters the menu with the configuration's flags and the stored one-time keys.
    void visit(Flags f, int welcome_key = 0, int rate_key = 0) {
        // Flags and keys have to be in place before the load, because the greeting is decided in
        // the menu's first frames.
        OrvexAds::AD_WellcomeRewardFlag = f.welcome;
        OrvexAds::RatePanelMainD = f.rate;
        OrvexAds::AD_DailyRewardFlag = f.daily;
        store.set_int("WellcomeReward", welcome_key);
        store.set_int("RatePanal", rate_key);
        // Comes after the two set_int calls so that store_writes() reports the greeting's own
        // writes and not this setup.
        engine.events().clear_recorded();
        engine.load_scene("Main_Menu");
        frames(2);
    }
    /// Which of welcome, rate-us, daily button, daily panel are shown ("1000").
    std::string panels() const {
        // The order fixes the meaning of each digit: "0011" is the daily button together with its
        // panel.
        return shown({welcome->Welcome, welcome->Rate, welcome->DailyRewardButton,
                      welcome->DailyRewardPanel});
    }
    int coins() { return store.get_int("TotalEarning"); }

    WelcomeReward* welcome = nullptr;
};

TEST_F(WelcomeRewardTest, GreetingShowsTheFirstOfferThatApplies) {
    struct Case {
        const char* name;
        Flags flags;
        int welcome_key, rate_key;
        const char* panels;
        Texts writes;
        Texts logs;
    };
    // An offer is skipped when its flag is clear or its key is already 1. The key is written when
    // the panel is shown, not when the prize is taken. A skipped welcome leaves its key alone, so
    // with the welcome flag off RatePanal=1 is the sole write. The daily reward has no key here
    // and writes nothing.
    const Case cases[] = {
        {"all flags clear", {false, false, false}, 0, 0, "0000", {}, {}},
        {"first run, all flags",
         {true, true, true},
         0,
         0,
         "1000",
         {"WellcomeReward=1"},
         {" AD_WellcomeRewardFlag true"}},
        {"welcome done, rate next", {true, true, true}, 1, 0, "0100", {"RatePanal=1"}, {}},
        {"both done, daily reward", {true, true, true}, 1, 1, "0011", {}, {"Daily bonus"}},
        {"welcome flag off, key 0", {false, true, false}, 0, 0, "0100", {"RatePanal=1"}, {}},
        {"rate done, daily off", {false, true, false}, 0, 1, "0000", {}, {}},
        {"only daily", {false, false, true}, 0, 0, "0011", {}, {"Daily bonus"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        visit(c.flags, c.welcome_key, c.rate_key);
        EXPECT_EQ(panels(), c.panels);
        EXPECT_EQ(store_writes(), c.writes);
        EXPECT_EQ(logs(), c.logs);
        // The static pointer must follow each reload to the new component.
        EXPECT_EQ(WelcomeReward::Welcome_ins, welcome);
    }
}

TEST_F(WelcomeRewardTest, GetRewardPaysTheWelcomePrizeOnceAndOffersTheNextPanel) {
    struct Case {
        const char* name;
        Flags flags;
        int welcome_key, rate_key;
        const char* panels_after;  // once the greeting's own panel is closed and GetReward ran
        int prize;                 // paid by GetReward(250), however often it is called
        Texts logs_after;
    };
    // The prize depends on the welcome having been shown in this visit. With welcome_key 1
    // GetReward pays 0, yet it still opens the daily panel.
    const Case cases[] = {
        {"welcome then rate-us", {true, true, true}, 0, 0, "0100", 250, {"RatePanelMainD true"}},
        {"welcome then daily", {true, false, true}, 0, 0, "0011", 250, {}},
        {"welcome alone", {true, false, false}, 0, 0, "0000", 250, {}},
        {"no welcome this visit pays nothing", {true, false, true}, 1, 0, "0011", 0, {}},
        {"all clear does nothing", {false, false, false}, 0, 0, "0000", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.set_int("TotalEarning", 40);
        visit(c.flags, c.welcome_key, c.rate_key);
        // Closes what the greeting opened, so that panels() afterwards shows just what GetReward
        // brings up.
        for (GameObject* p : {welcome->Welcome, welcome->Rate, welcome->DailyRewardButton,
                              welcome->DailyRewardPanel})
            p->set_active(false);
        engine.events().clear_recorded();
        welcome->GetReward(250);
        EXPECT_EQ(panels(), c.panels_after);
        EXPECT_EQ(logs(), c.logs_after);
        // 40 + 250 = 290 after a welcome, and still 40 without one.
        EXPECT_EQ(coins(), 40 + c.prize);
        welcome->GetReward(250);
        EXPECT_EQ(coins(), 40 + c.prize) << "a second press pays nothing more";
    }
}

TEST_F(WelcomeRewardTest, RateUsPanelComesOncePerInstallation) {
    OrvexAds::RatePanelMainD = true;
    engine.start(shell_test::kMainMenu);
    frames(2);
    EXPECT_EQ(panels(), "0100");
    // Two more visits with the flag still set: the stored key alone has to hold the panel back.
    for (int visit = 0; visit < 2; ++visit) {
        engine.load_scene("Main_Menu");
        frames(2);
        EXPECT_EQ(panels(), "0000") << "visit " << visit + 2;
        // GetReward can also open the rate-us panel, so this second way in must respect the key
        // too.
        welcome->GetReward(0);
        EXPECT_EQ(panels(), "0000");
    }
    // One write over all three visits.
    EXPECT_EQ(writes_of("RatePanal"), Texts{"1"});
}

class DailyRewardScriptTest : public ShellTest {
  protected:
    DailyRewardScriptTest() {
        // An empty scene, there so that the menu can be left and its objects destroyed.
        scene(shell_test::kGameplay, "Gameplay", [](engine::Scene& s) { s.create("Nothing"); });
        scene(shell_test::kMainMenu, "Main_Menu", [this](engine::Scene& s) {
            GameObject& root = s.create("Main_Menu");
            opener = &root.add_component<DailyRewardScript>();
            opener->DailyReward = &panel(root, "DailyRewardPanel");
            button(root, "DailyRewardButton", [this] { opener->OnDailyRewardButtonClicked(); });
        });
    }
    DailyRewardScript* opener = nullptr;
};

TEST_F(DailyRewardScriptTest, ButtonOpensThePanelAndTheReferenceGoesWithItsScene) {
    // Awakening the component sets the static pointer; the panel stays closed until the button is
    // pressed.
    engine.start(shell_test::kMainMenu);
    frames(1);
    EXPECT_EQ(DailyRewardScript::DailyReward_ins, opener);
    EXPECT_FALSE(opener->DailyReward->active_self());
    press("Main_Menu/DailyRewardButton");
    EXPECT_TRUE(opener->DailyReward->active_self());
    // Loading another scene destroys `opener`, so it must not be used after this line.
    engine.load_scene("Gameplay");
    frames(1);
    EXPECT_EQ(DailyRewardScript::DailyReward_ins, nullptr) << "the reference goes with its scene";
}

}  // namespace
