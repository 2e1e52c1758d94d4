#pragma once
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

/// Turns run events into the readable timeline, one line each. By default it
/// holds what a player or a newcomer to the code follows a run by: scenes and
/// panels, ads, coins and the other stored keys, the native dialogs, pages
/// opened, failed requests, crashed steps and the quit. `verbose` adds every
/// debug-log and SDK-log line, analytics events, answered requests, time scale
/// changes and collisions. Runs of log lines that differ only in their numbers
/// (a filling ring, a draining meter) fold into one line with a count, and so
/// do ad lines repeated word for word. An ad line reads
/// "ad  NETWORK FORMAT what-happened (placement)".
class Timeline {
  public:
    explicit Timeline(std::FILE* out, bool verbose = false) : out_(out), verbose_(verbose) {}
    ~Timeline() { flush(); }
    void operator()(const nlohmann::json& event);
    /// Writes a pending folded line.
    void flush();
    /// The line for one event, or "" when the timeline skips it.
    static std::string format(const nlohmann::json& event);
    /// Whether the default timeline prints the event (the verbose one prints every event).
    static bool for_newcomers(const nlohmann::json& event);

  private:
    void print(double t, const std::string& text);
    std::FILE* out_;
    bool verbose_;
    std::string last_shape_;
    std::string last_line_;
    double last_t_ = 0;
    int repeats_ = 0;
};

}  // namespace app
