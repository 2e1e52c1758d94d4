// A win killed at every write of the store, on a real file: after each kill the next level is
// open exactly when the win's coins were paid.
#include <gtest/gtest.h>

#include <string>

#include "host/sqlite_settings_store.h"
#include "tests/mission/mission_scene.h"
#include "tests/support/crash_sweep.h"
#include "tests/support/test_run.h"

namespace {

class WinCrashTest : public MissionSceneTest {};

TEST_F(WinCrashTest, AKilledWinEitherPaidAndOpenedTheNextLevelOrDidNeither) {
    testkit::TempDir dir;
    const std::string path = dir.path() + "/settings.sqlite";
    constexpr int kCoins = 1000;

    testkit::CrashSweep sweep;
    sweep.reset = [&] {
        testkit::fresh_store(
            path, {{"TotalEarning", kCoins}, {"Selected_Level", 1}, {"UnlockedLevel", 2}});
    };
    sweep.run = [&](const std::function<void()>& arm) {
        host::SqliteSettingsStore file_store(path);
        services.store = &file_store;
        begin();
        arm();
        m.gameplay->Success();
    };
    sweep.check = [&](int point) {
        SCOPED_TRACE("killed at crash point " + std::to_string(point));
        host::SqliteSettingsStore store(path);
        const int unlocked = store.get_int("UnlockedLevel");
        ASSERT_TRUE(unlocked == 2 || unlocked == 3) << unlocked;
        EXPECT_EQ(store.get_int("TotalEarning"), unlocked == 3 ? kCoins + 500 : kCoins)
            << "the coins are paid exactly when the level is opened";
        if (point == 0) {
            EXPECT_EQ(unlocked, 3);
        }
    };
    EXPECT_GE(testkit::sweep_crash_points(sweep), 2);
}

}  // namespace
