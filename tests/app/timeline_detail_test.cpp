// What the printed timeline holds by default, for a player or a newcomer following a run, and
// what only the verbose one adds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/timeline.h"

namespace {

using nlohmann::json;

// Builds one timeline record. The kind and the time are written after the caller's fields, so they
// replace any of the same name. The time is fixed at 2.0, which lets the tests below spell out the
// stamp that starts a printed line.
json event(const char* kind, json fields) {
    fields["kind"] = kind;
    fields["t"] = 2.0;
    return fields;
}

struct DetailCase {
    json event;
    bool by_default;  // false: the verbose timeline only
};

// The kind alone does not settle the flag: log and request stand on both sides, so the text or the
// outcome decides there. A request that ended ok is hidden, one that ended in error is shown. A
// new kind of record needs a row here to be covered by the test.
const std::vector<DetailCase>& cases() {
    static const std::vector<DetailCase> all = {
        {event("log", {{"text", "Level PLus ho raha hy"}}), false},
        {event("log", {{"text", "FBID +++++++++++++++++++  nativeID 1234"}}), false},
        {event("log", {{"text", "get call from outer space"}}), false},
        {event("sdk_log", {{"text", "ZEB SDK::Version 3.4"}}), false},
        {event("analytics", {{"sink", "usage"}, {"name", "Level_Start"}}), false},
        {event("time_scale", {{"value", 0}}), false},
        {event("collision", {{"object", "Bus"}, {"other", "TrafficCar"}}), false},
        {event("request", {{"url", "http://127.0.0.1/a.xml"}, {"outcome", "ok"}, {"status", 200}}),
         false},
        {event("log", {{"text", "Exception in MainMenu.every_frame: bad index"}}), true},
        {event("log", {{"text",
                        "Coroutine couldn't be started because the game object 'x' is "
                        "inactive!"}}),
         true},
        {event("log", {{"text", "native dialog shown: \"New Game Available\" [Ok] [Cancel]"}}),
         true},
        {event("request", {{"url", "http://127.0.0.1/a.xml"},
                           {"outcome", "error"},
                           {"error", "Couldn't connect"}}),
         true},
        {event("scene", {{"op", "load"}, {"name", "Main_Menu"}, {"index", 4}}), true},
        {event("object", {{"path", "Canvas/Fail_Panel"}, {"active", true}}), true},
        {event("store", {{"key", "TotalEarning"}, {"value", 600}}), true},
        {event("store", {{"key", "UnlockedLevel"}, {"value", 2}}), true},
        {event("url", {{"url", "market://details?id=com.zebgames.taxi.sim"}}), true},
        {event("ad", {{"network", "admob"}, {"format", "rewarded"}, {"op", "reward"}}), true},
        {event("quit", json::object()), true},
    };
    return all;
}

std::string printed(const std::vector<json>& events, bool verbose) {
    char* buf = nullptr;
    size_t len = 0;
    // The stream grows its own buffer and sets buf and len when it is flushed or closed, so
    // neither may be read before the fclose below.
    std::FILE* out = open_memstream(&buf, &len);
    {
        // The inner block ends the timeline while the stream is still open, so whatever it writes
        // when destroyed still reaches the buffer.
        app::Timeline t(out, verbose);
        for (const json& e : events) t(e);
    }
    std::fclose(out);
    std::string text(buf, len);
    // The buffer was allocated by open_memstream and belongs to the caller once the stream is
    // closed.
    free(buf);
    return text;
}

TEST(TimelineDetail, TheDefaultHoldsWhatANewcomerNeedsAndVerboseHoldsEverything) {
    for (const DetailCase& c : cases()) {
        // The time is right-aligned in eight columns, so 2.0 gives four spaces and then 2.00.
        const std::string line = "[    2.00s] " + app::Timeline::format(c.event) + "\n";
        EXPECT_EQ(printed({c.event}, false), c.by_default ? line : "") << c.event;
        EXPECT_EQ(printed({c.event}, true), line) << c.event;
    }
}

// Three equal failures with a hidden log between each pair: the first is printed whole and the
// other two become one line that counts 3 - 1 = 2. If a hidden record ended the fold, the failures
// would no longer be counted together.
TEST(TimelineDetail, HiddenLinesDoNotBreakAFoldOfTheShownOnes) {
    const json failed = event("ad", {{"network", "fb"}, {"format", "banner"}, {"op", "failed"}});
    const json chatter = event("log", {{"text", "request to normal banner"}});
    EXPECT_EQ(printed({failed, chatter, failed, chatter, failed}, false),
              "[    2.00s] ad       fb banner failed: no reason given\n"
              "[    2.00s] ad       fb banner failed: no reason given   (and 2 more like it)\n");
}

}  // namespace
