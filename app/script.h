#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The bounds a parsed script keeps: a script must not be able to ask for a loop of 1e300 steps,
/// nor a conversion to an integer type that cannot hold the value.
inline constexpr double kScriptMaxFrames = 100'000'000;  ///< about 19 days at 60 frames a second
inline constexpr double kScriptMaxSeconds = 1'000'000;   ///< about 11.5 days
inline constexpr int kScriptMaxDays = 36525;             ///< a century, either way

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
        Dump,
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
