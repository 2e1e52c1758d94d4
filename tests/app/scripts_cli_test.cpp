// The helper scripts of the tree as their README lines run them: each says how it is used when
// asked, and refuses an argument it does not know before it does anything.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/shell_command.h"

namespace {

const std::string kRoot = BUSGAME_SOURCE_ASSETS "/..";

struct ScriptCase {
    const char* command;  // from the tree's root
    int status;
    const char* says;
};

TEST(ScriptsCli, EachTakesHelpAndRefusesWhatItDoesNotKnow) {
    const ScriptCase cases[] = {
        {"scripts/install-deps.sh --help", 0, "scripts/install-deps.sh --test"},
        {"scripts/install-deps.sh -h", 0, "scripts/install-deps.sh --test"},
        {"scripts/install-deps.sh --tests", 2, "unknown argument --tests"},
        {"scripts/install-deps.sh --test extra", 2, "unknown argument extra"},
        {"fuzz/run.sh --help", 0, "fuzz/run.sh NAME [SECONDS]"},
        {"fuzz/run.sh", 2, "fuzz/run.sh NAME [SECONDS]"},
        {"fuzz/run.sh no_such_target", 2, "no fuzz target no_such_target"},
        {"ADCFG=/bin/true scripts/make-simulate-samples.sh many", 2,
         "sessions must be a whole number above 0: many"},
    };
    for (const ScriptCase& c : cases) {
        const testkit::ShellResult r =
            testkit::run_shell("cd '" + kRoot + "' && " + c.command + " 2>&1");
        EXPECT_EQ(r.status, c.status) << c.command << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.command << "\n" << r.out;
    }
}

}  // namespace
