/*
 * Drives the main menu through its buttons, direct handler calls and the back key, then checks
 * panels, mode flags, ad calls, opened pages and log lines. The fixture registers a builder that
 * creates the menu when its scene loads, so settings for the builder must be made before
 * open_menu. Three flags on the script decide what a back press does, and two separate exit
 * dialogs share that key. The ad-call list grows through a test, so later expectations repeat the
 * earlier entries.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ads/sdk/a_game_utils.h"
#include "game/shell/main_menu_script.h"
#include "game/shell/main_menu_script_only.h"
#include "platform/engine/audio.h"
#include "platform/engine/runtime.h"
#include "tests/shell/shell_fixture.h"

using engine::GameObject;
using shell_test::ShellTest;

namespace {

class MainMenuTest : public ShellTest {
  protected:
    MainMenuTest() {
        scene(shell_test::kMainMenu, "Main_Menu", [this](engine::Scene& s) {
            GameObject& root = s.create("Main_Menu");
            menu = &root.add_component<MainMenuScript>();
            menu->settingsPanel = &panel(root, "Settings");
            menu->exitPanel = &panel(root, "BackExit");
            menu->privacyPolicyPanel = &panel(root, "Privacy", privacy_open_at_start);
            menu->WatchVideo = &panel(root, "CoinShop");
            menu->eXITpenal = &panel(root, "ExitDialog");
            menu->MusicButton = &root.create_child("Click").add_component<engine::AudioSource>();
            // The flag and the panel start from the same setting, so the back key finds a state in
            // which both agree.
            menu->isPrivacyPolicy = privacy_open_at_start;
            // Left set by the scene: the first frame must clear them.
            menu->isLevelSelection = true;
            menu->isExit = true;
            GameObject& buttons = root.create_child("Buttons");
            button(buttons, "Play", [this] { menu->Play(); });
            button(buttons, "Exit", [this] { menu->exit(); });
            button(buttons, "No", [this] { menu->no(); });
            button(buttons, "YesExit", [this] { menu->YesExit(); });
        });
    }
    void open_menu() {
        engine.start(shell_test::kMainMenu);
        // This frame clears the level-selection and exit flags that the scene left set. Without it
        // the first back press would act on those stale values.
        frames(1);
    }
    int clicks() const { return menu->MusicButton->play_count(); }

    // Read by the builder when the scene loads, not when the fixture is constructed, so a test can
    // still change it before open_menu.
    bool privacy_open_at_start = false;
    MainMenuScript* menu = nullptr;
};

TEST_F(MainMenuTest, BackKeyOnAFreshMenuOpensTheExitConfirmationAndASecondPressClosesIt) {
    open_menu();
    frames(3);
    EXPECT_FALSE(menu->exitPanel->active_self()) << "nothing happens without the key";

    back_key();
    EXPECT_TRUE(menu->exitPanel->active_self());
    EXPECT_TRUE(menu->isExit);
    // The second press counts as new because back_key also runs a frame with the key released. The
    // flag set by the first press now turns the same key into a close.
    back_key();
    EXPECT_FALSE(menu->exitPanel->active_self());
    EXPECT_FALSE(menu->isExit);

    EXPECT_TRUE(ad_calls().empty()) << "the back key never asks for the exit interstitial";
}

TEST_F(MainMenuTest, AfterPlayTheFirstBackPressOnlyLeavesLevelSelectionMode) {
    open_menu();
    press("Main_Menu/Buttons/Play");
    EXPECT_TRUE(menu->isLevelSelection);
    EXPECT_EQ(clicks(), 1);

    // Play left isLevelSelection set, and that flag uses up this press. Only the following press
    // finds all flags clear and opens the confirmation.
    back_key();
    EXPECT_FALSE(menu->isLevelSelection);
    EXPECT_FALSE(menu->exitPanel->active_self());
    back_key();
    EXPECT_TRUE(menu->exitPanel->active_self());
}

TEST_F(MainMenuTest, BackKeyTakesExactlyOneStepChosenByAllThreeFlags) {
    struct Case {
        bool level, exit, privacy;  // flags before the press
        bool level_after, exit_after, privacy_after;
        bool exit_panel_after, privacy_panel_after;
    };
    // One set flag is cleared, with its panel where it has one, and no set flag opens the exit
    // confirmation. For example, 0,0,0 ends with the exit flag and panel on, whereas 1,1,0 keeps
    // both flags and the exit panel that was already showing.
    const Case cases[] = {
        {true, false, false, false, false, false, false, false},
        {false, true, false, false, false, false, false, false},
        {false, false, false, false, true, false, true, false},
        {false, false, true, false, false, false, false, false},
        // Any other combination leaves everything as it was.
        {true, true, false, true, true, false, true, false},
        {true, false, true, true, false, true, false, true},
        {false, true, true, false, true, true, true, true},
        {true, true, true, true, true, true, true, true},
    };
    // Opened once, ahead of the loop, because the first frame clears flags; values written before
    // it would be lost.
    open_menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flags " << c.level << c.exit << c.privacy);
        menu->isLevelSelection = c.level;
        menu->isExit = c.exit;
        menu->isPrivacyPolicy = c.privacy;
        // The panels are made to match the flags, so a row does not inherit what the previous one
        // left open, and an ignored press must leave exactly this picture.
        menu->exitPanel->set_active(c.exit);
        menu->privacyPolicyPanel->set_active(c.privacy);
        back_key();
        EXPECT_EQ(menu->isLevelSelection, c.level_after);
        EXPECT_EQ(menu->isExit, c.exit_after);
        EXPECT_EQ(menu->isPrivacyPolicy, c.privacy_after);
        EXPECT_EQ(menu->exitPanel->active_self(), c.exit_panel_after);
        EXPECT_EQ(menu->privacyPolicyPanel->active_self(), c.privacy_panel_after);
    }
    EXPECT_TRUE(ad_calls().empty());
}

TEST_F(MainMenuTest, PrivacyPanelOpenFromTheSceneIsClosedByTheFirstBackPress) {
    // Has to precede open_menu, where the builder copies it into both the flag and the panel.
    privacy_open_at_start = true;
    open_menu();
    back_key();
    EXPECT_FALSE(menu->privacyPolicyPanel->active_self());
    EXPECT_FALSE(menu->exitPanel->active_self());
    back_key();
    EXPECT_TRUE(menu->exitPanel->active_self());
}

TEST_F(MainMenuTest, ExitButtonAsksForTheExitInterstitialAndNoRestoresTheBanner) {
    open_menu();
    press("Main_Menu/Buttons/Exit");
    EXPECT_TRUE(menu->eXITpenal->active_self());
    EXPECT_EQ(ad_calls(), std::vector<std::string>{"showAd:exit"});

    press("Main_Menu/Buttons/No");
    EXPECT_FALSE(menu->eXITpenal->active_self());
    // The first entry is still the one from the Exit press. No adds the other two in this order:
    // the big banner is hidden before the normal one is loaded.
    EXPECT_EQ(ad_calls(),
              (std::vector<std::string>{"showAd:exit", "HideBigBanner", "Load_Banner_Ad"}));
}

TEST_F(MainMenuTest, OnlyOneExitDialogIsOpenWhicheverWayItWasOpened) {
    open_menu();
    // Adds the two dialogs as 0 or 1 each, so a result of 2 would mean both are open at once.
    auto open_dialogs = [this] {
        return int{menu->eXITpenal->active_self()} + int{menu->exitPanel->active_self()};
    };

    // Back on the exit button's dialog answers it as its No does.
    press("Main_Menu/Buttons/Exit");
    back_key();
    EXPECT_EQ(open_dialogs(), 0);
    EXPECT_FALSE(menu->isExit);
    EXPECT_EQ(ad_calls(),
              (std::vector<std::string>{"showAd:exit", "HideBigBanner", "Load_Banner_Ad"}));
    back_key();
    EXPECT_TRUE(menu->exitPanel->active_self()) << "the next press is a fresh menu's again";

    // The exit button below the back key's dialog takes its place.
    press("Main_Menu/Buttons/Exit");
    // The back key's dialog was open before this press. Seeing this one open with a total of 1
    // proves the other was closed, and isExit must drop with it or the next back press would act
    // on a dialog that is gone.
    EXPECT_TRUE(menu->eXITpenal->active_self());
    EXPECT_EQ(open_dialogs(), 1);
    EXPECT_FALSE(menu->isExit);
    back_key();
    EXPECT_EQ(open_dialogs(), 0);
    EXPECT_EQ(device.quit_calls, 0);
}

TEST_F(MainMenuTest, YesExitQuitsAndStillPlaysTheClick) {
    open_menu();
    press("Main_Menu/Buttons/YesExit");
    // The simulated device counts the quit request and the run goes on, which is why the click can
    // still be checked afterwards.
    EXPECT_EQ(device.quit_calls, 1);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(MainMenuTest, StoreButtonsOpenTheirPagesAndPlayTheClick) {
    // Both names are set before the handlers run because they end up in the page addresses. The
    // space in the publisher name is expected to pass through unescaped.
    AGameUtils::PACKAGE_NAME = "com.maker.busgame";
    AGameUtils::MORE_APPS_DN = "Maker Games";
    open_menu();
    menu->RateUs();
    menu->MoreApps();
    EXPECT_EQ(device.opened_urls, (std::vector<std::string>{"market://details?id=com.maker.busgame",
                                                            "market://search?q=pub:Maker Games"}));
    EXPECT_EQ(clicks(), 2);
}

TEST_F(MainMenuTest, PanelButtonsShowAndHideTheirPanels) {
    open_menu();
    // Pairs a handler with the panel it acts on through member pointers, which std::invoke applies
    // to the live menu. Row order matters: Ok and No can only be seen to hide something because
    // the row before each has just opened that panel.
    struct Case {
        void (MainMenuScript::*handler)();
        GameObject* MainMenuScript::*panel;
        bool shown_after;
    };
    const Case cases[] = {
        {&MainMenuScript::SettingPenal, &MainMenuScript::settingsPanel, true},
        {&MainMenuScript::Ok, &MainMenuScript::settingsPanel, false},
        {&MainMenuScript::shop, &MainMenuScript::WatchVideo, true},
        {&MainMenuScript::No, &MainMenuScript::WatchVideo, false},
    };
    for (const Case& c : cases) {
        std::invoke(c.handler, *menu);
        GameObject* shown_panel = std::invoke(c.panel, *menu);
        EXPECT_EQ(shown_panel->active_self(), c.shown_after) << shown_panel->name();
    }
    EXPECT_EQ(ad_calls(), std::vector<std::string>{"HideBigBanner"}) << "only settings OK";
}

TEST_F(MainMenuTest, EnableMenuTogglesAndLogsOnlyWhenItHides) {
    open_menu();
    // Any hidden panel would do here. It starts hidden, so the first call shows it silently and
    // the second hides it and logs "false".
    GameObject* credits = menu->settingsPanel;
    menu->EnableMenu(credits);
    EXPECT_TRUE(credits->active_self());
    EXPECT_TRUE(logs().empty());
    menu->EnableMenu(credits);
    EXPECT_FALSE(credits->active_self());
    EXPECT_EQ(logs(), std::vector<std::string>{"false"});
}

TEST_F(MainMenuTest, MissingPanelEndsOnlyThatStepWithALogLineNamingIt) {
    open_menu();
    // With all flags clear, the back press tries to open this panel and finds null. The step must
    // end in a single log line naming the field, and the later Exit press shows that the menu
    // still responds.
    menu->exitPanel = nullptr;
    back_key();
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_NE(logs()[0].find("MainMenuScript.exitPanel"), std::string::npos) << logs()[0];
    press("Main_Menu/Buttons/Exit");
    EXPECT_TRUE(menu->eXITpenal->active_self()) << "the run goes on";
}

TEST_F(MainMenuTest, MenuOnlyScriptUnpausesTheAudioAPausedMissionLeft) {
    scene(1, "Menu_Extra",
          [](engine::Scene& s) { s.create("Audio").add_component<Main_Menu_Script_Only>(); });
    engine.start(1);
    // Paused after the start and ahead of the frame, so the script has to undo it while that frame
    // runs.
    engine.audio_listener().paused = true;
    frames(1);
    EXPECT_FALSE(engine.audio_listener().paused);
}

}  // namespace
