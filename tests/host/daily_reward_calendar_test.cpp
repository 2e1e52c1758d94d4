// The desktop daily-reward calendar over an in-memory store and a phone
// whose clock the tests set: one claim per day, the streak and its restart,
// the clock set back, and a stored state it cannot read.
#include "host/daily_reward_calendar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/simulated_device.h"
#include "host/sqlite_settings_store.h"

namespace {

using platform::CalendarDate;
using Prize = std::optional<int>;

// Offset 2 from here is 2025-12-31 and offset 3 is 2026-01-01, so a streak goes on at offset 3
// only if the date arithmetic carries both the month and the year.
const CalendarDate kFirstDay{2025, 12, 29};  // the week runs over the turn of the year

// Keeps the store, the clock and everything the calendar reports in one place. The calendar is
// declared last because it is built from the store and the device, and its observer appends to
// logs and writes; those must be constructed before it and destroyed after it.
class DailyRewardCalendarTest : public ::testing::Test {
  protected:
    DailyRewardCalendarTest()
        : store(":memory:"),
          device(platform::BuildSettings{}),
          calendar(store, device, host::DailyRewardCalendar::kDefaultPrizes, observer()) {
        // Starting from 40 rather than 0 shows up a payout that replaces the balance instead of
        // adding to it. This write goes straight to the store and leaves the writes list empty.
        store.set_int("TotalEarning", 40);
    }
    host::DailyRewardCalendar::Observer observer() {
        // The callbacks hold a pointer to the fixture, so a calendar given them must not outlive
        // it.
        host::DailyRewardCalendar::Observer o;
        o.log = [this](const std::string& line) { logs.push_back(line); };
        o.stored = [this](std::string_view key, const platform::SettingsStore::Value&) {
            writes.emplace_back(key);
        };
        return o;
    }
    /// Claims on the day `offset` days after the first day.
    Prize claim_on(long offset) {
        device.set_date(kFirstDay.plus_days(offset));
        return calendar.claim();
    }
    /// Claimed days of the calendar shown now, as "1110000".
    std::string claimed() {
        std::string out;
        for (const auto& d : calendar.calendar().days) out += d.claimed ? '1' : '0';
        return out;
    }

    host::SqliteSettingsStore store;
    host::SimulatedDevice device;
    std::vector<std::string> logs;
    std::vector<std::string> writes;
    host::DailyRewardCalendar calendar;
};

TEST_F(DailyRewardCalendarTest, PaysOneClaimPerDayAlongTheStreak) {
    struct Step {
        long day;  // days after the first day, as the phone's clock shows
        Prize paid;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* claimed_after;  // the calendar on the last step's day
        int claimable_after;
    };
    // Only a date later than the last claim pays, and only the very next day continues the streak.
    // In the last case offset 10 breaks the streak and pays 100 again; offsets 1 and 9 lie before
    // it and pay nothing; offset 11 follows it directly and pays 150, which leaves two days
    // marked.
    const Case cases[] = {
        {"seven days in a row, then a new week",
         {{0, 100}, {1, 150}, {2, 200}, {3, 250}, {4, 300}, {5, 400}, {6, 500}, {7, 100}},
         "1000000",
         0},
        {"a missed day starts over", {{0, 100}, {1, 150}, {3, 100}, {4, 150}}, "1100000", 0},
        {"two claims on one day", {{0, 100}, {0, {}}, {1, 150}, {1, {}}}, "1100000", 0},
        {"the clock set back pays nothing until it passes the last claim",
         {{0, 100}, {1, 150}, {2, 200}, {1, {}}, {0, {}}, {-30, {}}, {2, {}}, {3, 250}},
         "1111000",
         0},
        {"a clock run ahead and set back",
         {{0, 100}, {10, 100}, {1, {}}, {9, {}}, {11, 150}},
         "1100000",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.set_int("TotalEarning", 40);
        // One calendar object serves all the cases, so it has to pick up the state written here: a
        // version, the date of the last claim and the day reached in the week. After so long a gap
        // the first claim pays day 1.
        store.set_string(host::DailyRewardCalendar::kStateKey, "1 1999-01-01 1");  // long ago
        int paid = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.day);
            const Prize p = claim_on(s.day);
            EXPECT_EQ(p, s.paid);
            paid += p.value_or(0);
        }
        // The first case pays 1900 for the week plus 100 for the new one, so its balance ends at
        // 2040.
        EXPECT_EQ(store.get_int("TotalEarning"), 40 + paid);
        EXPECT_EQ(claimed(), c.claimed_after);
        EXPECT_EQ(calendar.calendar().claimable_day, c.claimable_after);
    }
}

TEST_F(DailyRewardCalendarTest, ShowsTodaysPrizeBeforeTheClaimAndWritesStateBeforeCoins) {
    device.set_date(kFirstDay);
    auto c = calendar.calendar();
    EXPECT_TRUE(c.available);
    EXPECT_EQ(c.today, kFirstDay);
    EXPECT_EQ(c.claimable_day, 1) << "a fresh install can claim day 1";
    EXPECT_EQ(c.days[0].prize, 100);
    EXPECT_EQ(c.days[6].prize, 500);
    EXPECT_TRUE(writes.empty()) << "looking changes nothing";

    ASSERT_EQ(calendar.claim(), 100);
    // The state goes first: a stop between the two writes loses a payout, whereas the other order
    // would let the same day be paid twice.
    EXPECT_EQ(writes, (std::vector<std::string>{"DailyRewardCalendar", "TotalEarning"}));
    EXPECT_EQ(store.get_string("DailyRewardCalendar"), "1 2025-12-29 1");
    EXPECT_EQ(logs, std::vector<std::string>{"Daily reward: day 1 claimed, 100 coins"});

    device.set_date(kFirstDay.plus_days(1));
    c = calendar.calendar();
    EXPECT_EQ(c.claimable_day, 2);
    EXPECT_EQ(c.today, (CalendarDate{2025, 12, 30}));
    EXPECT_EQ(claimed(), "1000000");
}

TEST_F(DailyRewardCalendarTest, RefusesAStateItCannotReadAndKeepsIt) {
    struct Case {
        const char* state;
        const char* log_part;
    };
    // The version is judged before the rest, so 17 is reported as newer although its day is
    // absent. For version 1 the day must lie in 1 to 7 with nothing after it.
    const Case cases[] = {
        {"2 2025-12-28 3", "version 2, newer than this game's 1"},
        {"17 2025-12-28", "version 17, newer"},
        {"1 2025-13-01 3", "cannot be read"},
        {"1 2025-12-28 8", "cannot be read"},
        {"1 2025-12-28 0", "cannot be read"},
        {"1 2025-12-28 3 more", "cannot be read"},
        {"0 2025-12-28 3", "cannot be read"},
        {"garbage", "cannot be read"},
        {"", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        store.set_string(host::DailyRewardCalendar::kStateKey, c.state);
        store.set_int("TotalEarning", 40);
        host::DailyRewardCalendar fresh(store, device, host::DailyRewardCalendar::kDefaultPrizes,
                                        observer());
        // Cleared after construction, so the one expected line has to come from the calls below.
        logs.clear();
        writes.clear();
        device.set_date(kFirstDay);
        EXPECT_FALSE(fresh.calendar().available);
        EXPECT_EQ(fresh.calendar().claimable_day, 0);
        EXPECT_EQ(fresh.claim(), std::nullopt);
        EXPECT_EQ(store.get_string(host::DailyRewardCalendar::kStateKey), c.state);
        EXPECT_EQ(store.get_int("TotalEarning"), 40);
        EXPECT_TRUE(writes.empty());
        ASSERT_EQ(logs.size(), 1u) << "one line, however often it is asked";
        EXPECT_NE(logs[0].find(c.log_part), std::string::npos) << logs[0];
    }
}

TEST_F(DailyRewardCalendarTest, UnreadableStateIsShownShortInTheLog) {
    // The line has to stay under 200 characters, so it can quote just a part of these 5000.
    store.set_string(host::DailyRewardCalendar::kStateKey, std::string(5000, 'x'));
    calendar.calendar();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_LT(logs[0].size(), 200u);
}

}  // namespace
