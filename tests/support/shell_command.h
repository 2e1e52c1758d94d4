#pragma once
// Runs a command line through the shell, as the tests of our command-line tools do.
#include <string>

namespace testkit {

struct ShellResult {
    int status = -1;  // the exit status, or -1 when the command did not exit normally
    std::string out;  // all it wrote to standard output
};

/// Runs `command` with /bin/sh and waits for it; redirections in `command` are the caller's.
ShellResult run_shell(const std::string& command);

}  // namespace testkit
