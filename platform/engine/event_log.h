#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// The run's observable events: one JSON object each, with `frame`, `t` (game
/// seconds), `rt` (real seconds) and `kind`. Sinks see every event as it
/// happens; tests may also keep them in memory. Callers that build or read
/// events include <nlohmann/json.hpp> themselves; this header stays light.
class EventLog {
  public:
    EventLog();
    ~EventLog();

    using Sink = std::function<void(const nlohmann::json&)>;
    struct Clock {
        long frame = 0;
        double t = 0;
        double rt = 0;
    };

    void add_sink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void set_clock(std::function<Clock()> clock) { clock_ = std::move(clock); }
    /// Keeps every event in memory (tests); off by default to keep long runs small.
    void set_recording(bool on) { recording_ = on; }
    const std::vector<nlohmann::json>& recorded() const { return recorded_; }
    void clear_recorded();

    void emit(std::string_view kind);
    void emit(std::string_view kind, nlohmann::json fields);

  private:
    std::vector<Sink> sinks_;
    std::function<Clock()> clock_;
    bool recording_ = false;
    std::vector<nlohmann::json> recorded_;
};

}  // namespace engine
