// The layout every screen obeys, over a whole session with every network filling, and the rules
// themselves on small screens that break one each.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frontend/screen_dump.h"
#include "frontend/screen_layout.h"
#include "game/mission/game_obj.h"
#include "host/ads/simulated_ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/services.h"
#include "tests/support/test_run.h"

namespace {

using frontend::ScreenElement;
using frontend::ScreenLayout;
using Role = ScreenElement::Role;
using testkit::TestRun;

// A path that names no object counts as not shown, so callers may ask about panels of a scene that
// is not loaded. An object that is itself active but sits under an inactive parent is not shown
// either.
bool shown(TestRun& run, const std::string& path) {
    engine::GameObject* o = run.find(path);
    return o && o->active_in_hierarchy();
}

// Returns "" when the layout obeys, otherwise each fault on its own line. The callers compare the
// result with "", so a failure prints the full list of faults at once.
std::string faults_of(TestRun& run) {
    const ScreenLayout layout = frontend::screen_layout(
        run.engine(), host::ads::simulation_behind(run.engine().services().ads));
    std::string out;
    for (const std::string& f : frontend::layout_faults(layout)) out += "\n  " + f;
    return out;
}

// Steps the run `seconds` on, checking the screen every quarter second.
void check_for(TestRun& run, double seconds, const std::string& state) {
    // Time moves before each check, so `t` is the start of the step just run: 3 seconds give 12
    // checks, labelled +0 to +2.75, the first made after a quarter second. A call with 0.25 makes
    // exactly one check.
    for (double t = 0; t < seconds; t += 0.25) {
        run.seconds(0.25);
        // EXPECT, not ASSERT, lets the session go on after a fault, so one run can report the
        // faults of several screens.
        EXPECT_EQ(faults_of(run), "") << state << " at +" << t << " s";
    }
}

// A single look after two frames, for a screen that has just changed; check_for is the one that
// watches a screen over time.
void check(TestRun& run, const std::string& state) {
    run.frames(2);
    EXPECT_EQ(faults_of(run), "") << state;
}

// A full-screen ad plays to its end first: the game under it takes no press.
void press(TestRun& run, const std::string& path) {
    const host::ads::AdSimulation* sim = host::ads::simulation_behind(run.engine().services().ads);
    // Waits at most 160 quarter seconds, 40 s in all, and not at all when there is no simulation.
    // If an ad still covers the game after that, the press is tried anyway. The layout is not
    // checked during this wait.
    for (int i = 0; i < 160 && sim && sim->covering(); ++i) run.seconds(0.25);
    // ASSERT leaves only this helper, not the test that called it, so the caller carries on with
    // its next step after a failed press.
    ASSERT_EQ(run.press(path), "") << path;
}

// The wait comes before the question, because what is shown can change while an ad plays. A panel
// that is not up is skipped without a failure, which suits greetings that may or may not appear.
void press_if_shown(TestRun& run, const std::string& path) {
    const host::ads::AdSimulation* sim = host::ads::simulation_behind(run.engine().services().ads);
    for (int i = 0; i < 160 && sim && sim->covering(); ++i) run.seconds(0.25);
    if (shown(run, path)) press(run, path);
}

// Expects the main menu with no panel open and leaves it that way, since the caller presses Play
// next. Each panel is closed before the next is opened.
void the_menu_panels(TestRun& run) {
    for (auto [opener, close] : {std::pair{"MenuPanel/Settings", "SettingsPanel/Ok"},
                                 std::pair{"MenuPanel/Shop", "WatchVideo/Close"},
                                 std::pair{"MenuPanel/Exit", "eXITpenal/No"},
                                 std::pair{"Privacy", "PrivacyPanel/Close"}}) {
        press(run, std::string("Main_Menu/") + opener);
        check_for(run, 3, std::string("the menu with ") + opener + " open");
        press(run, std::string("Main_Menu/") + close);
    }
    // The loop above has closed the privacy panel, so it is opened again to reach the question
    // behind its consent mark. Without that mark the panel is just closed.
    press(run, "Main_Menu/Privacy");
    run.frames(2);
    if (shown(run, "Main_Menu/PrivacyPanel/ConsentChecked")) {
        press(run, "Main_Menu/PrivacyPanel/ConsentChecked");
        check(run, "the withdraw question over the privacy panel");
        press(run, "Main_Menu/WithdrawPanel/Keep");
    }
    press(run, "Main_Menu/PrivacyPanel/Close");
    // The first escape brings up the exit question and the second takes it away again. script()
    // returns "" when its steps went through.
    ASSERT_EQ(run.script("key escape\nframes 2\n"), "");
    check(run, "the exit question of the back key");
    ASSERT_EQ(run.script("key escape\nframes 2\n"), "");
}

TEST(ScreenLayout, EveryScreenOfAFirstSessionWithEveryNetworkFillingObeysTheLayout) {
    TestRun run{{.ad_profile = "all-fill"}};
    run.ship_streaming_files();
    run.start();
    check(run, "the consent page");
    // The autopilot is on only to get past the consent page, and later to drive the mission. In
    // between it is off, so the presses are the test's own.
    run.autopilot().set_enabled(true);
    ASSERT_TRUE(run.until_scene("Splash", 20));
    run.autopilot().set_enabled(false);
    // The start-up's ad chain: the new-game dialog, the house ad, the splash interstitial and
    // the splash native panel or the medium rectangle in its place.
    for (int i = 0; i < 120 && !run.find("Main_Menu"); ++i) {
        check_for(run, 0.25, "the start-up");
        // The result is dropped on purpose: in many of these steps no dialog is up to cancel.
        run.script("dialog cancel\n");
        press_if_shown(run, "FullScreenHouseAd/Close");
    }
    // The loop ends on its count as well as on finding the menu, after at most 120 steps, so
    // arrival is asserted here.
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    // The greeting of a first visit, with the privacy panel that comes up with its picture.
    check_for(run, 2, "the first menu");
    // Each turn checks a second of the menu even if its panel was not shown, so a panel that
    // follows another one is checked too.
    for (const char* close : {"Main_Menu/PrivacyPanel/Close", "Main_Menu/WelcomePanel/Collect",
                              "Main_Menu/RatePanel/RateLater", "Main_Menu/DailyRewardPanel/Close"}) {
        press_if_shown(run, close);
        check_for(run, 1, std::string("the first menu after ") + close);
    }
    the_menu_panels(run);

    press(run, "Main_Menu/MenuPanel/Play");
    ASSERT_TRUE(run.until_scene("Level_Selection", 5));
    check_for(run, 2, "the vehicle panel");
    press(run, "Level_Selection/Penal_playerSelection/Play");
    check_for(run, 3, "the level grid");
    press(run, "Level_Selection/penal_levelselection/Levels/Level_0/Open/Button");
    check_for(run, 3, "the level's loading screen");
    ASSERT_TRUE(run.until_scene("Gameplay", 15));
    check_for(run, 3, "the mission");
    press(run, "Canvas/Pause");
    check_for(run, 8, "the paused mission");
    // The back key resumes, whatever the native ad's button lock holds.
    for (int i = 0; i < 160 && shown(run, "Canvas/PausePanel"); ++i)
        run.script("key escape\nseconds 0.25\n");
    // The loop sends escape only while the panel is still shown, so no extra key follows the one
    // that resumed. It gives up after 160 tries, and this line tells the two endings apart.
    ASSERT_FALSE(shown(run, "Canvas/PausePanel"));
    run.autopilot().set_enabled(true);
    // Up to 600 steps of a quarter second, 150 s of driving, with the layout checked at each step.
    for (int i = 0; i < 150 * 4 && !shown(run, "Canvas/Sucess_PanelSucess_Panel"); ++i)
        check_for(run, 0.25, "the mission, driven");
    ASSERT_TRUE(shown(run, "Canvas/Sucess_PanelSucess_Panel"));
    // Switched off before the checks so that the autopilot cannot act on the success panel while
    // it is being watched.
    run.autopilot().set_enabled(false);
    check_for(run, 6, "the success panel");
}

TEST(ScreenLayout, LaterVisitsAndTheOtherResultPanelsObeyTheLayout) {
    TestRun first{{.ad_profile = "all-fill"}};
    // Set before start(), this makes the run a later visit, which reaches the menu with no
    // autopilot to pass the consent page.
    first.store().set_int("ConsentAd", 1);
    first.ship_streaming_files();
    first.start();
    ASSERT_TRUE(first.until_scene("Main_Menu", 60));
    check_for(first, 3, "a later visit's menu");
    for (const char* close : {"Main_Menu/PrivacyPanel/Close", "Main_Menu/WelcomePanel/Collect",
                              "Main_Menu/RatePanel/RateLater", "Main_Menu/DailyRewardPanel/Close"})
        press_if_shown(first, close);
    ASSERT_EQ(first.script("press Main_Menu/MenuPanel/Play\nuntil-scene Level_Selection 5\n"
                           "frames 2\npress Level_Selection/Penal_playerSelection/Play\nframes 2\n"
                           "press Level_Selection/penal_levelselection/Levels/Level_0/Open/Button\n"
                           "until-scene Gameplay 15\nseconds 2\n"),
              "");
    // The fail and time-out panels as the mission controller shows them, each on its own.
    for (engine::GameObject* panel : {GameObj::G_INS->Fail_Panel, GameObj::G_INS->TimeOut_Panel}) {
        // The panel is hidden again before the next is shown, as two modals open at once are a
        // fault in themselves. GameObj::G_INS is read only after the script has reached Gameplay.
        panel->set_active(true);
        check_for(first, 6, panel->path());
        panel->set_active(false);
    }
}

// ---- the rules, each shown by a screen that breaks it ----

ScreenElement element(const std::string& path, Role role, frontend::CanvasRect r,
                      bool pressable = false) {
    ScreenElement e{path, role, r};
    e.pressable = pressable;
    return e;
}

TEST(ScreenLayoutRules, EachRuleNamesWhatBreaksIt) {
    // Covers x 320 to 960 and y 620 to 720. The button at x 840 overlaps it by 120 x 40 and is a
    // fault; the one starting at x 960 only touches its edge and is not.
    const ScreenElement banner = element("ads/admob banner", Role::Banner, {320, 620, 640, 100});
    struct Case {
        const char* what;
        std::vector<ScreenElement> elements;
        const char* fault;  ///< "" when the screen obeys
    };
    // Lies under the banner too, at y 600 to 680, but being dimmed it raises no fault.
    ScreenElement dimmed_button = element("Menu/Play", Role::Button, {400, 600, 200, 80});
    dimmed_button.dimmed = true;
    ScreenElement see_through = element("Menu/Shop", Role::Modal, {340, 160, 600, 400});
    see_through.opaque = false;
    ScreenElement question = element("Menu/Withdraw", Role::Modal, {290, 160, 700, 400});
    question.follow_up = true;
    ScreenElement ad_button = element("Menu/Native/CallToAction", Role::Button, {100, 100, 60, 40}, true);
    // 0 is the place of Menu/Native in that case's list, so the ad has to stay first there.
    ad_button.in_ad = 0;
    ScreenElement empty_ad_text = element("Menu/Native/Sponsored", Role::Text, {0, 0, 100, 20});
    empty_ad_text.in_empty_ad = true;
    // Fault texts are compared whole, so rewording a message in layout_faults means changing it
    // here. The medium rectangle, 360 x 300 from the corner, overlaps the title by 44 x 50 and the
    // native ad by 120 x 210.
    const Case cases[] = {
        {"a banner over a button",
         {element("Menu/Close", Role::Button, {840, 600, 240, 60}, true), banner},
         "banner ads/admob banner covers button Menu/Close"},
        {"a banner over a dimmed button", {dimmed_button, banner}, ""},
        {"a banner beside a button",
         {element("Menu/Close", Role::Button, {960, 600, 240, 60}, true), banner}, ""},
        {"a medium rectangle over a title",
         {element("Splash/Title", Role::Title, {316, 250, 648, 90}),
          element("ads/admob medium rectangle", Role::MediumRectangle, {0, 0, 360, 300})},
         "medium-rectangle ads/admob medium rectangle covers title Splash/Title"},
        {"a medium rectangle over a native ad",
         {element("Splash/Native", Role::NativeAd, {240, 90, 800, 470}),
          element("ads/admob medium rectangle", Role::MediumRectangle, {0, 0, 360, 300})},
         "native-ad Splash/Native covers medium-rectangle ads/admob medium rectangle"},
        {"a native ad's own button", {element("Menu/Native", Role::NativeAd, {0, 0, 300, 300}), ad_button}, ""},
        {"two modals",
         {element("Menu/Exit", Role::Modal, {340, 200, 600, 320}),
          element("Menu/Daily", Role::Modal, {340, 160, 600, 400})},
         "modals open at once: Menu/Exit, Menu/Daily"},
        {"a question over its modal",
         {element("Menu/Privacy", Role::Modal, {140, 20, 1000, 590}), question}, ""},
        {"a see-through modal", {see_through}, "the modal Menu/Shop is see-through"},
        {"controls under a result panel",
         {element("Canvas/Fail_Panel", Role::Modal, {340, 140, 600, 440}),
          element("controls/left", Role::DrivingControl, {40, 560, 120, 120}, true)},
         "driving controls drawn under a modal"},
        {"an empty native panel that draws", {empty_ad_text},
         "text Menu/Native/Sponsored is drawn in a native ad panel with no ad in it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenLayout layout{c.elements};
        std::vector<std::string> faults = frontend::layout_faults(layout);
        if (*c.fault == 0) {
            // The message is evaluated only when the expectation fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            // Exactly one fault: a screen made to break one rule must not trip another. It also
            // guards the front() below.
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults.front(), c.fault);
        }
    }
    // The second member names the open modal. The button ends at x 220 and the modal starts at
    // 340, so nothing overlaps; being pressable while the modal is open is the whole fault.
    ScreenLayout beside{{element("Menu/Exit", Role::Modal, {340, 200, 600, 320}),
                         element("Menu/Privacy", Role::Button, {20, 640, 200, 60}, true)},
                        "Menu/Exit"};
    EXPECT_EQ(frontend::layout_faults(beside),
              std::vector<std::string>{"button Menu/Privacy can be pressed beside Menu/Exit"});
}

TEST(ScreenDump, WritesEveryVisibleElementWithItsRoleRectangleAndWhetherItCanBePressed) {
    TestRun run{{.ad_profile = "no-fill"}};
    run.store().set_int("ConsentAd", 1);
    run.ship_streaming_files();
    run.start();
    ASSERT_TRUE(run.until_scene("Main_Menu", 60));
    run.frames(3);
    for (const char* close : {"Main_Menu/PrivacyPanel/Close", "Main_Menu/WelcomePanel/Collect",
                              "Main_Menu/RatePanel/RateLater", "Main_Menu/DailyRewardPanel/Close"})
        press_if_shown(run, close);
    // With the exit dialog open, one dump holds both kinds of element: the dialog's own buttons,
    // which can be pressed, and the dimmed menu beneath, which cannot.
    press(run, "Main_Menu/MenuPanel/Exit");
    run.frames(2);
    const std::string file = run.data_dir() + "/screen.jsonl";
    ASSERT_EQ(frontend::write_screen_dump(run.engine(), file), "");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string dump = text.str();
    // Matched as raw text, so key order, spacing and whole-number rectangles (x, y, width, height)
    // are part of the format.
    EXPECT_NE(dump.find("{\"path\":\"Main_Menu/Title\",\"role\":\"title\",\"rect\":[316,70,648,90],"
                        "\"pressable\":false,\"dimmed\":true}"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("{\"path\":\"Main_Menu/eXITpenal/Yes\",\"role\":\"button\",\"rect\":[400,400,"
                        "220,80],\"pressable\":true,\"dimmed\":false}"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"path\":\"Main_Menu/MenuPanel/Play\",\"role\":\"button\",\"rect\":[440,"
                        "240,400,90],\"pressable\":false,\"dimmed\":true"),
              std::string::npos)
        << "under the exit dialog's backdrop";
    // An obeying screen leaves no mention of a fault anywhere in the file.
    EXPECT_EQ(dump.find("fault"), std::string::npos) << dump;
    // A file that cannot be opened must come back as an error text, not as "".
    EXPECT_NE(frontend::write_screen_dump(run.engine(), run.data_dir() + "/no/such/dir/f"), "");
}

}  // namespace
