// The privacy text and the main menu's privacy and withdraw panels over the
// real scenes: the text is deciphered once per run and fills every label, the
// privacy panel comes up with its picture, the withdraw panel waits.
#include <gtest/gtest.h>

#include "consent/ads_consent_first_controller.h"
#include "consent/privacy_policy_ui_text.h"
#include "game/shell/main_menu_script.h"
#include "platform/engine/runtime.h"
#include "tests/startup/startup_fixture.h"

using namespace startup_test;

namespace {

std::string privacy_location(TestRun& run) {
    return run.engine().services().files->streaming_assets_path() + "/BusSim_UserContent.txt";
}

// Straight into the main menu, as after the first screen of a player who gave consent.
void start_at_main_menu(TestRun& run) {
    AdsConsentFirstController::firstcount = 1;
    run.store().set_int("ConsentAd", 1);
    run.start(4);
}

MainMenuScript& menu_of(TestRun& run) {
    return *run.find("Main_Menu")->get_component<MainMenuScript>();
}

TEST(PrivacyPanels, ThePrivacyTextIsDecipheredOncePerRunAndFillsEveryLabelAtOnceLater) {
    TestRun run;
    ship_files(run);
    run.start();
    run.frames(3);
    ASSERT_EQ(run.press("Consent/Tick"), "");
    ASSERT_EQ(run.press("Consent/consenttad_tickpanel/OK"), "");
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    const std::string text = source_text("UserContent.txt");
    // The menu's first frame has run its starts; no request can have completed yet.
    run.frames(1);
    EXPECT_EQ(text_of(run, "Main_Menu/PrivacyPanel/PrivacyText"), text);

    engine::SceneManager::load("Main_Menu");
    run.frames(2);
    EXPECT_EQ(text_of(run, "Main_Menu/PrivacyPanel/PrivacyText"), text);
    // One read on the first screen, one for the splash's own copy, none for the menus.
    EXPECT_EQ(run.web().request_count(privacy_location(run)), 2);
}

TEST(PrivacyPanels, WithoutAnEarlierReadTheMainMenuLoadsTheTextItself) {
    TestRun run;
    ship_files(run, 3);
    start_at_main_menu(run);
    run.frames(1);
    EXPECT_EQ(text_of(run, "Main_Menu/PrivacyPanel/PrivacyText"), "");
    run.frames(4);
    EXPECT_EQ(text_of(run, "Main_Menu/PrivacyPanel/PrivacyText"), source_text("UserContent.txt"));
}

TEST(PrivacyPanels, ThePrivacyPanelComesUpWithItsPictureAndTheWithdrawPanelOnlyGetsIts) {
    TestRun run;
    ship_files(run, 2);
    start_at_main_menu(run);
    run.frames(1);
    EXPECT_FALSE(shown(run, "Main_Menu/PrivacyPanel"));
    EXPECT_FALSE(menu_of(run).isPrivacyPolicy);
    run.frames(3);
    EXPECT_TRUE(shown(run, "Main_Menu/PrivacyPanel"));
    EXPECT_TRUE(menu_of(run).isPrivacyPolicy) << "the back key now closes it";
    EXPECT_FALSE(shown(run, "Main_Menu/WithdrawPanel"));
    auto* withdraw = run.find("Main_Menu/WithdrawPanel")->get_component<engine::Image>();
    ASSERT_TRUE(withdraw->sprite);
    EXPECT_EQ(withdraw->sprite->texture->width(), 700);
    const std::string folder = run.engine().services().files->streaming_assets_path();
    EXPECT_TRUE(run.logged(folder + "/BusSim_PrivacyPanel.jpg")) << "each location is logged";
    EXPECT_TRUE(run.logged(folder + "/BusSim_WithDrawpanel.jpg"));

    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_FALSE(shown(run, "Main_Menu/PrivacyPanel"));
    ASSERT_EQ(run.script("key escape\n"), "");
    EXPECT_TRUE(shown(run, "Main_Menu/exitPanel")) << "the next press is the exit question again";
}

TEST(PrivacyPanels, OpeningAndClosingThePanelHandsTheBannerOverAndBack) {
    TestRun run;
    ship_files(run);
    start_at_main_menu(run);
    run.frames(3);
    test_support::RecordingAdLayer::clear();  // the screen's own hook asked for its ads at start
    ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/Close"), "");
    EXPECT_FALSE(shown(run, "Main_Menu/PrivacyPanel"));
    EXPECT_FALSE(menu_of(run).isPrivacyPolicy);
    EXPECT_TRUE(run.logged("PrivacyEnd"));
    EXPECT_EQ(test_support::RecordingAdLayer::calls(), std::vector<std::string>{"Load_Banner_Ad"});

    test_support::RecordingAdLayer::clear();
    ASSERT_EQ(run.press("Main_Menu/Privacy"), "");
    EXPECT_TRUE(shown(run, "Main_Menu/PrivacyPanel"));
    EXPECT_TRUE(menu_of(run).isPrivacyPolicy);
    EXPECT_TRUE(run.logged("cliked"));
    EXPECT_EQ(test_support::RecordingAdLayer::calls(),
              (std::vector<std::string>{"hide_Banner", "hide_Banner"}));
}

TEST(PrivacyPanels, OnOtherPlatformsTheTextIsReadStraightFromTheFile) {
    TestRun run({.platform = platform::RuntimePlatform::Desktop});
    start_at_main_menu(run);
    run.frames(1);
    EXPECT_EQ(text_of(run, "Main_Menu/PrivacyPanel/PrivacyText"), source_text("UserContent.txt"))
        << "read and deciphered at once";
    EXPECT_EQ(run.web().request_count(privacy_location(run)), 0);
}

}  // namespace
