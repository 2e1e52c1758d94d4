// A daily-reward claim killed at every write of the store, on a real file, and cut off by a
// power cut at every write (what was not yet on the disk lost in any part): after each the
// store opens, the day is recorded exactly when its coins were paid, and claiming again after
// the restart pays the prize that is still due, once.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/daily_reward_calendar.h"
#include "host/simulated_device.h"
#include "host/sqlite_settings_store.h"
#include "tests/host/test_helpers.h"
#include "tests/support/crash_sweep.h"

namespace {

using host::DailyRewardCalendar;
using host::SqliteSettingsStore;

class DailyRewardClaimCrash : public ::testing::TestWithParam<bool> {};

TEST_P(DailyRewardClaimCrash, AClaimCutOffEitherRecordedTheDayAndPaidOrDidNeither) {
    const bool power_cut = GetParam();
    host_test::TempDir dir;
    const std::string path = (dir / "settings.sqlite").string();
    const platform::CalendarDate today{2025, 6, 12};
    const std::string yesterday_state = "1 2025-06-11 2";
    const std::string today_state = "1 2025-06-12 3";
    constexpr int kCoins = 1000;
    constexpr int kDayThreePrize = 200;

    auto claim_today = [&](SqliteSettingsStore& store) {
        host::SimulatedDevice device{platform::BuildSettings{}};
        device.set_date(today);
        DailyRewardCalendar calendar(store, device);
        return calendar.claim();
    };

    testkit::CrashSweep sweep;
    if (power_cut) sweep.power_cut_store = path;
    sweep.reset = [&] {
        testkit::fresh_store(
            path, {{"TotalEarning", kCoins}, {DailyRewardCalendar::kStateKey, yesterday_state}});
    };
    sweep.run = [&](const std::function<void()>& arm) {
        SqliteSettingsStore store(path);
        arm();
        claim_today(store);
    };
    sweep.check = [&](int point) {
        SCOPED_TRACE("killed at crash point " + std::to_string(point));
        SqliteSettingsStore store(path);
        const std::string state = store.get_string(DailyRewardCalendar::kStateKey);
        const bool recorded = state == today_state;
        ASSERT_TRUE(recorded || state == yesterday_state) << state;
        EXPECT_EQ(store.get_int("TotalEarning"), recorded ? kCoins + kDayThreePrize : kCoins)
            << "the coins are paid exactly when the day is recorded";
        // The player starts the game again and claims.
        const std::optional<int> again = claim_today(store);
        EXPECT_EQ(again, recorded ? std::nullopt : std::optional<int>(kDayThreePrize));
        EXPECT_EQ(store.get_int("TotalEarning"), kCoins + kDayThreePrize);
        EXPECT_EQ(store.get_string(DailyRewardCalendar::kStateKey), today_state);
    };
    EXPECT_GE(testkit::sweep_crash_points(sweep), 2)
        << "a claim writes its pages to the log (synced only when the log is folded in)";
}

INSTANTIATE_TEST_SUITE_P(Cuts, DailyRewardClaimCrash, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PowerCut" : "Kill"; });

}  // namespace
