// The consent screen over the real scenes: the page appears once its picture is
// there, the tick box swaps the pages, OK records consent and moves on, later
// starts pass through, and a withdraw on the main menu brings the page back.
#include <gtest/gtest.h>

#include "consent/privacy_policy_ui_text.h"
#include "tests/startup/startup_fixture.h"

using namespace startup_test;

namespace {

constexpr const char* kUnticked = "Consent/consentad_untickpanel";
constexpr const char* kTicked = "Consent/consenttad_tickpanel";

// Null both when the path names no object and when the object has no Image, so callers check
// before they dereference.
engine::Image* image_of(TestRun& run, const std::string& path) {
    engine::GameObject* o = run.find(path);
    return o ? o->get_component<engine::Image>() : nullptr;
}

TEST(ConsentFlow, AFreshInstallShowsTheUntickedPageOnceItsPictureHasLoaded) {
    TestRun run;
    // With 5 as the delay the page is still hidden after 4 frames and is up after 4 + 2 = 6.
    ship_files(run, 5);
    run.start();
    run.frames(4);
    EXPECT_FALSE(shown(run, kUnticked)) << "not before its picture is there";
    run.frames(2);
    ASSERT_TRUE(shown(run, kUnticked));
    EXPECT_FALSE(shown(run, kTicked)) << "the ticked page only comes up through the tick box";

    // Both pages get their picture at the start, so a later swap through the tick box has nothing
    // to wait for.
    for (const char* page : {kUnticked, kTicked}) {
        engine::Image* image = image_of(run, page);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->enabled()) << page;
        // An assertion, not an expectation, because the lines below dereference the sprite.
        ASSERT_TRUE(image->sprite) << page << " has its picture although hidden";
        EXPECT_EQ(image->sprite->texture->width(), 1280) << "the texture takes the picture's size";
        EXPECT_EQ(image->sprite->texture->height(), 720);
        EXPECT_EQ(image->sprite->pixels_per_unit, 128);
        EXPECT_EQ(image->sprite->pivot_x, 0.5f);
    }
}

TEST(ConsentFlow, TickAndUntickSwapThePagesAndOkStoresConsentAndMovesOn) {
    TestRun run;
    ship_files(run);
    run.start();
    run.frames(3);
    ASSERT_TRUE(shown(run, kUnticked));

    // press returns an empty string on success and a reason otherwise, so comparing with "" also
    // prints why a press was refused.
    ASSERT_EQ(run.press("Consent/Tick"), "");
    EXPECT_TRUE(shown(run, kTicked));
    EXPECT_FALSE(shown(run, kUnticked));
    ASSERT_EQ(run.press("Consent/consenttad_tickpanel/Untick"), "");
    EXPECT_FALSE(shown(run, kTicked));
    EXPECT_TRUE(shown(run, kUnticked));
    // Asks without pressing, so the screen keeps its state for the steps that follow.
    EXPECT_NE(run.engine().check_pressable("Consent/consenttad_tickpanel/OK"), "")
        << "OK needs the box ticked";

    // The untick above hid the page that holds OK, so the box has to be ticked again first.
    ASSERT_EQ(run.press("Consent/Tick"), "");
    ASSERT_EQ(run.press("Consent/consenttad_tickpanel/OK"), "");
    EXPECT_EQ(run.store().get_int("ConsentAd"), 1);
    // The OK press has already changed the scene when it returns; no frame is run in between.
    ASSERT_NE(run.engine().active_scene(), nullptr);
    EXPECT_EQ(run.engine().active_scene()->name(), "Splash");
    EXPECT_EQ(run.engine().active_scene()->build_index(), 1);
}

TEST(ConsentFlow, TheNextStartLeavesTheFirstScreenOnItsFirstFrame) {
    // Declared outside the inner block so that the directory outlives the first run and hands its
    // store to the second.
    TempDir data;
    {
        // The block ends this run before the next one opens the same data directory.
        TestRun first({.data_dir = data.path()});
        ship_files(first);
        first.start();
        first.frames(3);
        ASSERT_EQ(first.press("Consent/Tick"), "");
        ASSERT_EQ(first.press("Consent/consenttad_tickpanel/OK"), "");
    }
    TestRun next({.data_dir = data.path()});
    ship_files(next);
    next.start();
    next.frames(1);
    EXPECT_EQ(next.engine().active_scene()->name(), "Splash");
    // Searches the whole event record instead of the final state, so a page that flashed up and
    // vanished again would be noticed.
    for (const auto& e : next.events("object"))
        EXPECT_NE(e["path"], kUnticked) << "the page is never shown";
}

TEST(ConsentFlow, AWithdrawOnTheMainMenuBringsThePageBackAtTheNextStart) {
    TempDir data;
    {
        TestRun run({.data_dir = data.path()});
        ship_files(run);
        // Consent is already stored here, which is why the run gets to the main menu and its box
        // is checked.
        start_with_consent(run);
        ASSERT_TRUE(run.until_scene("Main_Menu", 40));
        run.frames(3);
        ASSERT_TRUE(shown(run, "Main_Menu/PrivacyPanel/ConsentChecked"))
            << "the box shows the consent";
        // Pressing the checked box opens the question and leaves the key at 1; only Withdraw sets
        // it to 0.
        ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/ConsentChecked"), "");
        ASSERT_TRUE(shown(run, "Main_Menu/WithdrawPanel")) << "an uncheck asks first";
        EXPECT_EQ(run.store().get_int("ConsentAd"), 1);
        ASSERT_EQ(run.press("Main_Menu/WithdrawPanel/Withdraw"), "");
        EXPECT_EQ(run.store().get_int("ConsentAd"), 0);
        EXPECT_FALSE(shown(run, "Main_Menu/WithdrawPanel"));
        EXPECT_TRUE(shown(run, "Main_Menu/PrivacyPanel/ConsentUnchecked"));
        // The uncheck is also reported as a usage event. The search allows other events around it.
        const auto events = usage_events(run);
        EXPECT_NE(std::find(events.begin(), events.end(), "Main Menu Consent UnCheck"),
                  events.end());
    }
    // A new run over the same directory: the stored 0 must hold it on the consent screen with the
    // unticked page.
    TestRun next({.data_dir = data.path()});
    ship_files(next);
    next.start();
    next.frames(3);
    EXPECT_EQ(next.engine().active_scene()->name(), "Consent");
    EXPECT_TRUE(shown(next, kUnticked));
}

TEST(ConsentFlow, TheMainMenuCheckBoxStoresConsentAgainAndKeepLeavesItAsItWas) {
    TestRun run;
    ship_files(run);
    start_with_consent(run);
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    run.frames(3);
    // First round: uncheck, then Keep. The key stays 1 and the checked box is still on show.
    ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/ConsentChecked"), "");
    ASSERT_EQ(run.press("Main_Menu/WithdrawPanel/Keep"), "");
    EXPECT_EQ(run.store().get_int("ConsentAd"), 1);
    EXPECT_TRUE(shown(run, "Main_Menu/PrivacyPanel/ConsentChecked"));

    ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/ConsentChecked"), "");
    ASSERT_EQ(run.press("Main_Menu/WithdrawPanel/Withdraw"), "");
    // Second round: after a real withdrawal one press on the unchecked box stores 1 again, with no
    // question in between.
    ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/ConsentUnchecked"), "");
    EXPECT_EQ(run.store().get_int("ConsentAd"), 1);
    EXPECT_TRUE(shown(run, "Main_Menu/PrivacyPanel/ConsentChecked"));
    const auto events = usage_events(run);
    EXPECT_NE(std::find(events.begin(), events.end(), "Main Menu Consent Check"), events.end());
}

TEST(ConsentFlow, AGameIdThatMatchesNoShippedFileShowsNoPageButTheButtonsStillWork) {
    // Works on a copy, because the loop below renames files that other tests read.
    AssetsCopy assets;
    for (const auto& entry : fs::directory_iterator(assets.streaming(""))) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. "BusSim_" has 7 characters, so
        // BusSim_UserContent.txt becomes OtherGame_UserContent.txt.
        if (name.rfind("BusSim_", 0) == 0)
            fs::rename(entry.path(), assets.streaming("OtherGame_" + name.substr(7)));
    }
    TestRun run({.assets_dir = assets.path()});
    ship_files(run);
    run.start();
    run.frames(10);
    EXPECT_EQ(logs_starting(run, "filenotfound"), 3) << "both pages and the privacy text";
    EXPECT_FALSE(shown(run, kUnticked));
    EXPECT_FALSE(shown(run, kTicked));

    ASSERT_EQ(run.press("Consent/Tick"), "");
    EXPECT_TRUE(shown(run, kTicked)) << "the page object comes up without a picture";
    // The pointer needs no check, since the line above found the object shown and its Image
    // belongs to the page.
    EXPECT_FALSE(image_of(run, kTicked)->enabled()) << "and draws nothing of its own";
    // A missing picture must not trap the player: OK still stores consent and moves on.
    ASSERT_EQ(run.press("Consent/consenttad_tickpanel/OK"), "");
    EXPECT_EQ(run.store().get_int("ConsentAd"), 1);
    EXPECT_EQ(run.engine().active_scene()->name(), "Splash");
}

TEST(ConsentFlow, TheFirstScreenShowsThePrivacyTextOnBothPagesOnlyBeforeConsent) {
    {
        TestRun run;
        ship_files(run);
        run.start();
        run.frames(3);
        // The expected text is read from the source file, so a change of wording needs no change
        // here.
        const std::string text = source_text("UserContent.txt");
        EXPECT_EQ(text_of(run, "Consent/consentad_untickpanel/PrivacyText"), text);
        EXPECT_EQ(text_of(run, "Consent/consenttad_tickpanel/PrivacyText"), text);
        EXPECT_TRUE(Privacy_PolicyUIText::check);
    }
    TestRun given;
    ship_files(given);
    start_with_consent(given);
    given.frames(1);
    // The exact location the text would be requested from, so a count of 0 means that no request
    // was made.
    const std::string location =
        given.engine().services().files->streaming_assets_path() + "/BusSim_UserContent.txt";
    EXPECT_EQ(given.web().request_count(location), 0) << "consent given: the text is not loaded";
    // The run above left this static true in the same process, so false here shows that a start
    // with consent sets it back.
    EXPECT_FALSE(Privacy_PolicyUIText::check);
    EXPECT_EQ(Privacy_PolicyUIText::result, "");
}

TEST(ConsentFlow, TheAutopilotAcceptsThePageOnceItIsShown) {
    TestRun run;
    // With a delay of 30 the page cannot be up after 25 frames, so an autopilot that pressed too
    // early would have left the consent screen by then.
    ship_files(run, 30);
    run.autopilot().set_enabled(true);
    run.start();
    run.frames(25);
    EXPECT_EQ(run.engine().active_scene()->name(), "Consent") << "nothing pressed before the page";
    ASSERT_TRUE(run.until_scene("Main_Menu", 60));
    EXPECT_EQ(run.store().get_int("ConsentAd"), 1);
    // -1 stands for not seen yet, and the tests for < 0 below keep the first time for each page.
    double page = -1, ticked = -1;
    for (const auto& e : run.events("object")) {
        if (e["path"] == kUnticked && e["active"] == true && page < 0) page = e["t"];
        if (e["path"] == kTicked && e["active"] == true && ticked < 0) ticked = e["t"];
    }
    ASSERT_GE(page, 0);
    // Strictly later, so ticking in the same instant as the page appears fails, as does a ticked
    // page that never came (-1).
    EXPECT_GT(ticked, page) << "ticked after reading the page";
}

}  // namespace
