#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

/// One line of a run script.
struct ScriptCommand {
    enum class Kind {
        Frames,
        Seconds,
        UntilScene,
        UntilLog,
        Press,
        Key,
        Hold,
        Autopilot,
        Dialog,
        Network,
        App,  ///< the app goes to the background ("pause") or comes back ("resume")
        Screenshot,
        Ads,  ///< steers a simulated ad network: args network, format, how
        Date,
        Days,
        Quit
    };
    Kind kind;
    int line = 0;
    std::string
        text;  ///< path, scene name, log text, key, file, on/off, ok/cancel, pause/resume, date
    /// Frames (a whole number up to 1e8), seconds of a wait, a hold or its limit (up to
    /// 1e6; never negative), or days (signed); never beyond those bounds once parsed.
    double number = 0;
    std::vector<std::string> args;  ///< the words of commands with several (ads)
};

struct ScriptError {
    int line = 0;
    std::string message;
};

/// Parses a run script: one command a line, `#` starts a comment, blank lines
/// are skipped. Quoted texts ("...") may hold spaces. Returns the commands or
/// the first line that is not a command (also a count or time out of range).
struct Script {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;
    static Script parse(const std::string& text);
};

}  // namespace app
