#include "platform/engine/event_log.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

EventLog::EventLog() = default;
EventLog::~EventLog() = default;

void EventLog::clear_recorded() {
    recorded_.clear();
}

void EventLog::emit(std::string_view kind) {
    emit(kind, nlohmann::json::object());
}

void EventLog::emit(std::string_view kind, nlohmann::json fields) {
    if (sinks_.empty() && !recording_) return;
    Clock c = clock_ ? clock_() : Clock{};
    nlohmann::json e;
    if (fields.is_object()) {
        // The fields become the event as they are; the stamps join them where a field of the
        // same name does not stand (fields win, as they always have).
        e = std::move(fields);
        e.emplace("frame", c.frame);
        e.emplace("t", std::round(c.t * 1000.0) / 1000.0);
        e.emplace("rt", std::round(c.rt * 1000.0) / 1000.0);
        e.emplace("kind", kind);
    } else {
        e = nlohmann::json::object();
        e["frame"] = c.frame;
        e["t"] = std::round(c.t * 1000.0) / 1000.0;
        e["rt"] = std::round(c.rt * 1000.0) / 1000.0;
        e["kind"] = kind;
        for (auto& [k, v] : fields.items()) e[k] = std::move(v);
    }
    for (auto& sink : sinks_) sink(e);
    if (recording_) recorded_.push_back(std::move(e));
}

}  // namespace engine
