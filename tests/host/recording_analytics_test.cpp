// The analytics recorders keep a window of the latest calls and a count of all of them, so a
// long run stays small while a test still sees what it just caused.
#include "host/recording_analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::kRecordedCalls;

// Logs `n` numbered calls through `log` and checks what `kept` and `count` say afterwards.
template <class Log, class Name>
void expect_window(Log log, const Name& name_of, std::size_t n) {
    SCOPED_TRACE(std::to_string(n) + " calls");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n; ++i) names.push_back(log("event " + std::to_string(i)));
    const auto [kept, count] = name_of();
    EXPECT_EQ(count, static_cast<long>(n));
    if (n <= kRecordedCalls) {
        EXPECT_EQ(kept, names) << "a short run keeps every call";
        return;
    }
    ASSERT_GE(kept.size(), kRecordedCalls);
    EXPECT_LE(kept.size(), 2 * kRecordedCalls) << "the window never grows past its bound";
    EXPECT_EQ(kept,
              std::vector<std::string>(names.end() - static_cast<long>(kept.size()), names.end()))
        << "the latest calls, in order, with nothing missing between them";
}

TEST(RecordingAnalytics, KeepTheLatestCallsAndCountThemAll) {
    for (std::size_t n : {std::size_t{0}, std::size_t{3}, kRecordedCalls, 2 * kRecordedCalls,
                          2 * kRecordedCalls + 1, 10 * kRecordedCalls + 7}) {
        host::RecordingUsageAnalytics usage;
        expect_window(
            [&](const std::string& name) {
                usage.log_event(name);
                return name;
            },
            [&] {
                return std::pair{usage.events, usage.event_count};
            },
            n);

        host::RecordingFacebookClient facebook;
        expect_window(
            [&](const std::string& name) {
                facebook.log_app_event(name, 1.0f);
                return name;
            },
            [&] {
                std::vector<std::string> kept;
                for (const auto& e : facebook.app_events) kept.push_back(e.name);
                return std::pair{kept, facebook.app_event_count};
            },
            n);
    }
}

}  // namespace
