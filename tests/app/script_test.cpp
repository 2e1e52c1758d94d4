/*
 * Checks the script language in two stages. Script::parse turns text into commands that carry
 * their line number, or into an error with the line at fault; TestRun::script then carries out a
 * text and returns an empty string on success or a message beginning with the failing line. A
 * TestRun keeps its clock, scene and paused state from one script call to the next, while line
 * numbers start again at 1 for each text. The fuzz invariants are checked here too, on good
 * scripts and on parse results spoilt on purpose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script.h"
#include "fuzz/script_invariants.h"
#include "tests/support/test_run.h"

using app::Script;
using K = app::ScriptCommand::Kind;

TEST(ScriptParse, ReadsEveryCommandWithQuotesAndComments) {
    Script s = Script::parse(
        "# a comment\n"
        "frames 3\n"
        "seconds 1.5   # trailing comment\n"
        "until-scene Main_Menu 30\n"
        "until-log \"Level PLus ho raha hy\"\n"
        "press Main_Menu/MenuPanel/Play\n"
        "\n"
        "key escape\nhold up 2\nautopilot on\ndialog cancel\nnetwork offline\nscreenshot "
        "out.png\nquit\n");
    ASSERT_FALSE(s.error) << s.error->message;
    // The text has 14 lines; the comment line and the blank line yield no command, which leaves
    // 12.
    ASSERT_EQ(s.commands.size(), 12u);
    EXPECT_EQ(s.commands[3].kind, K::UntilLog);
    EXPECT_EQ(s.commands[3].text, "Level PLus ho raha hy");
    EXPECT_EQ(s.commands[3].number, 120) << "default limit";
    EXPECT_EQ(s.commands[2].number, 30);
    EXPECT_EQ(s.commands[4].line, 6);
}

TEST(ScriptParse, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        int line;
    };
    for (Case c :
         {Case{"frames\n", 1}, Case{"frames 2\nframes 1.5\n", 2}, Case{"seconds -1\n", 1},
          Case{"until-log \"open\n", 1}, Case{"autopilot maybe\n", 1}, Case{"dialog maybe\n", 1},
          Case{"dialog\n", 1}, Case{"dialog ok cancel\n", 1}, Case{"jump 3\n", 1},
          Case{"frames 1\n\nquit now\n", 3}, Case{"hold up\n", 1}, Case{"date 2025-02-30\n", 1},
          Case{"date\n", 1}, Case{"date 2025-1-01\n", 1}, Case{"days\n", 1}, Case{"days 1.5\n", 1},
          Case{"days +\n", 1}, Case{"days 99999999\n", 1}, Case{"days 1 2\n", 1},
          Case{"frames 1\napp sleep\n", 2}, Case{"app\n", 1}}) {
        Script s = Script::parse(c.text);
        // Stops the test when a bad line is accepted, since the next line reads through the error,
        // which would then be empty.
        ASSERT_TRUE(s.error) << c.text;
        EXPECT_EQ(s.error->line, c.line) << c.text;
    }
    Script wrong_word = Script::parse("dialog yes\n");
    ASSERT_TRUE(wrong_word.error);
    EXPECT_EQ(wrong_word.error->message, "dialog takes ok or cancel");
}

TEST(ScriptParse, CountsAndTimesAreBoundedAndTheErrorSaysTheRange) {
    struct Case {
        const char* text;
        const char* error;  // "" = accepted
    };
    // Both upper limits are themselves accepted, and a count one higher is refused. "nan" needs
    // its own case because comparisons with it are false, so a test for "below 0 or above the
    // limit" would let it through. "0x10" is refused although the C number readers would take it
    // as 16.
    for (Case c : {Case{"frames 100000000\n", ""}, Case{"seconds 1e6\n", ""},
                   Case{"frames 100000001\n", "not a count from 0 to 100000000: 100000001"},
                   Case{"frames 1e300\n", "not a count from 0 to 100000000: 1e300"},
                   Case{"frames 0x10\n", "not a count from 0 to 100000000: 0x10"},
                   Case{"seconds 1e300\n", "not a number of seconds from 0 to 1000000: 1e300"},
                   Case{"seconds nan\n", "not a number of seconds from 0 to 1000000: nan"},
                   Case{"seconds inf\n", "not a number of seconds from 0 to 1000000: inf"},
                   Case{"hold up 1e7\n", "not a number of seconds from 0 to 1000000: 1e7"},
                   Case{"until-scene Gameplay 1e300\n",
                        "not a number of seconds from 0 to 1000000: 1e300"}}) {
        Script s = Script::parse(c.text);
        EXPECT_EQ(s.error ? s.error->message : "", c.error) << c.text;
    }
}

TEST(ScriptRun, EveryCommandThatTakesTimeEndsAtTheRunsTimeLimit) {
    for (const char* line :
         {"hold up 1000\n", "seconds 1000\n", "frames 60000\n", "until-log \"never\" 1000\n"}) {
        testkit::TestRun run({.game = false});
        run.script(line, 2);
        // Each line asks for far more than 2 seconds, so an elapsed time near 2 shows that the
        // limit cut it short.
        EXPECT_NEAR(run.driver().elapsed(), 2, 0.05) << line;
    }
    testkit::TestRun run({.game = false});
    EXPECT_EQ(run.script("hold up 1000\nframes 1\n", 2),
              "line 2: the run's time limit was reached");
}

TEST(ScriptParse, ReadsThePhonesDateAndWholeDaysEitherWay) {
    Script s = Script::parse("date 2024-02-29\ndays +3\ndays -2\ndays 0\n");
    ASSERT_FALSE(s.error) << s.error->message;
    ASSERT_EQ(s.commands.size(), 4u);
    EXPECT_EQ(s.commands[0].kind, K::Date);
    EXPECT_EQ(s.commands[0].text, "2024-02-29");
    EXPECT_EQ(s.commands[1].kind, K::Days);
    EXPECT_EQ(s.commands[1].number, 3);
    EXPECT_EQ(s.commands[2].number, -2);
    EXPECT_EQ(s.commands[3].number, 0);
}

// The fuzz target's promises hold for the scripts the grammar allows, so a fuzz run does not stop
// at a valid line; and each promise is one a bad parse would break.
TEST(ScriptParse, TheFuzzTargetsPromisesFollowTheGrammar) {
    // Two of these texts do not parse, "frobnicate" and the unclosed quote, because the promises
    // must also hold for a result that carries an error.
    for (const char* text : {"days -1\n", "days -2\ndays +1\ndays 0\n", "days -36525\n",
                             "frames 100000000\nseconds 1e6\n", "hold up 0\n",
                             "ads admob interstitial fill\n", "date 2024-02-29\n",
                             "frames 1\ndays -2\nfrobnicate\n", "until-log \"open\n"}) {
        EXPECT_EQ(fuzz::script_breaks(text, Script::parse(text)), "") << text;
    }
    const std::filesystem::path seeds =
        std::filesystem::path(BUSGAME_SOURCE_ASSETS) / "../fuzz/corpus/script_parse";
    int seen = 0;
    for (const auto& seed : std::filesystem::directory_iterator(seeds)) {
        std::ifstream in(seed.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(fuzz::script_breaks(text.str(), Script::parse(text.str())), "") << seed.path();
        ++seen;
    }
    // An empty seed directory would let the loop pass without checking anything.
    EXPECT_GT(seen, 0) << "no seeds in " << seeds;

    // The script is taken by value, so each spoiling works on a copy and `two` stays intact for
    // the next check.
    auto broken = [](Script s, void (*spoil)(Script&)) {
        spoil(s);
        return fuzz::script_breaks("a\nb\nc\n", s);
    };
    const Script two = Script::parse("frames 2\ndays -3\n");
    ASSERT_FALSE(two.error);
    EXPECT_NE(broken(two, [](Script& s) { s.commands[0].number = 2.5; }), "");
    EXPECT_NE(broken(two, [](Script& s) { s.commands[0].number = -1; }), "");
    // One day past -36525, which the list above accepts.
    EXPECT_NE(broken(two, [](Script& s) { s.commands[1].number = -36526; }), "");
    EXPECT_NE(broken(two, [](Script& s) { s.commands[1].number = 0.5; }), "");
    EXPECT_NE(broken(two, [](Script& s) { s.commands[1].line = 1; }), "");
    EXPECT_NE(broken(two, [](Script& s) { s.commands[1].line = 9; }), "");
    EXPECT_NE(broken(two, [](Script& s) { s.error = app::ScriptError{1, "bad"}; }), "");
}

TEST(ScriptRun, DateCommandsSetAndMoveThePhonesClock) {
    testkit::TestRunOptions options;
    options.game = false;
    testkit::TestRun run(options);
    EXPECT_EQ(run.script("date 2025-12-31\ndays +1\n"), "");
    EXPECT_EQ(run.device().today(), (platform::CalendarDate{2026, 1, 1}));
    // The second script starts from the date the first one left. From 2026-01-01, 365 days back is
    // 2025-01-01, and one more gives 2024-12-31.
    EXPECT_EQ(run.script("days -366\n"), "");
    EXPECT_EQ(run.device().today(), (platform::CalendarDate{2024, 12, 31}));
}

TEST(ScriptRun, TheAppGoesToTheBackgroundAndComesBack) {
    testkit::TestRunOptions options;
    options.game = false;
    testkit::TestRun run(options);
    EXPECT_EQ(run.script("app pause\n"), "");
    EXPECT_TRUE(run.engine().application_paused());
    // This script runs while the app is still paused, so a paused app must not keep the next
    // command from being carried out.
    EXPECT_EQ(run.script("app resume\n"), "");
    EXPECT_FALSE(run.engine().application_paused());
}

TEST(ScriptRun, StopsAtTheFirstLineThatCannotBeCarriedOut) {
    testkit::TestRun run;
    run.store().set_int("ConsentAd", 1);  // past the consent screen; the splash leaves after 26 s
    run.start();
    EXPECT_EQ(run.script("until-scene Main_Menu 30\npress Main_Menu/Nope\nframes 1\n"),
              "line 2: cannot press Main_Menu/Nope: no object at Main_Menu/Nope");
    EXPECT_NE(run.script("until-scene Gameplay 1\n").find("line 1:"), std::string::npos)
        << "a wait that runs out";
    EXPECT_EQ(run.script("dialog ok\n"), "line 1: no dialog is open");
}

TEST(ScriptRun, UntilLogWaitsForALineWrittenAfterTheCommandStarted) {
    testkit::TestRun run;
    run.store().set_int("ConsentAd", 1);  // the consent screen passes on to the next scene
    run.start();
    EXPECT_EQ(run.script("until-log \"BusSim_\" 10\n"), "");
    // The line that ended the first wait was written before this command began. If old lines
    // counted, this would return an empty string at once instead of running out after 1 second.
    EXPECT_NE(run.script("until-log \"BusSim_\" 1\n"), "") << "the earlier line does not count";
}
