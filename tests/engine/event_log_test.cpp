// An event is its fields stamped with the frame, the two clocks (to the millisecond) and its
// kind; a field that shares a stamp's name stands in its place.
#include "platform/engine/event_log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace event_log_test {
namespace {

using nlohmann::json;

TEST(EventLog, StampsEveryEventAndLetsItsFieldsStand) {
    struct Case {
        const char* what;
        json fields;
        json expected;
    };
    const json stamps = {{"frame", 12}, {"t", 3.25}, {"rt", 4.125}, {"kind", "ad"}};
    auto with = [&](json extra) {
        json out = stamps;
        for (auto& [k, v] : extra.items()) out[k] = v;
        return out;
    };
    const Case cases[] = {
        {"no fields", json::object(), stamps},
        {"nothing at all", json(), stamps},
        {"plain fields", {{"op", "show"}, {"n", 2}}, with({{"op", "show"}, {"n", 2}})},
        {"nested fields", {{"a", {{"b", {1, 2}}}}}, with({{"a", {{"b", {1, 2}}}}})},
        {"a field named as a stamp", {{"kind", "mine"}, {"t", "later"}, {"x", 1}},
         with({{"kind", "mine"}, {"t", "later"}, {"x", 1}})},
    };
    engine::EventLog log;
    log.set_clock([] { return engine::EventLog::Clock{12, 3.2504, 4.12549}; });
    json seen;
    log.add_sink([&](const json& e) { seen = e; });
    log.set_recording(true);
    for (const Case& c : cases) {
        log.emit("ad", c.fields);
        EXPECT_EQ(seen, c.expected) << c.what;
        EXPECT_EQ(log.recorded().back(), c.expected) << c.what;
    }
    log.emit("ad");
    EXPECT_EQ(seen, stamps);
}

}  // namespace
}  // namespace event_log_test
