#pragma once
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

/// Turns run events into the readable timeline: scenes, panels, ads, coins,
/// stored keys, requests and log lines, one line each. Runs of log lines that
/// differ only in their numbers (a filling ring, a draining meter) fold into
/// one line with a count, and so do ad lines repeated word for word. An ad
/// line reads "ad  NETWORK FORMAT what-happened (placement)".
class Timeline {
  public:
    explicit Timeline(std::FILE* out) : out_(out) {}
    ~Timeline() { flush(); }
    void operator()(const nlohmann::json& event);
    /// Writes a pending folded line.
    void flush();
    /// The line for one event, or "" when the timeline skips it.
    static std::string format(const nlohmann::json& event);

  private:
    void print(double t, const std::string& text);
    std::FILE* out_;
    std::string last_shape_;
    std::string last_line_;
    double last_t_ = 0;
    int repeats_ = 0;
};

}  // namespace app
