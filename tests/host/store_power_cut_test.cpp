// What the settings store promises when the app is killed and when the power goes, cut off at
// every write it makes (a power cut also loses what the system had not yet put on the disk,
// in any part): the store opens, every pair of keys written together still agrees, a kill
// loses no write acknowledged to the game, and a power cut none that a checkpoint had folded
// into the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/sqlite_settings_store.h"
#include "tests/host/test_helpers.h"
#include "tests/support/crash_sweep.h"

namespace {

using host::SqliteSettingsStore;

// What the child had been told was done; a plain file write outlives the kill.
void note(const std::string& path, int value) {
    std::ofstream(path, std::ios::trunc) << value;
}
int noted(const std::string& path) {
    int value = 0;
    std::ifstream(path) >> value;
    return value;
}

class StoreCut : public ::testing::TestWithParam<bool> {};

TEST_P(StoreCut, TheStoreOpensConsistentAndKeepsWhatItPromised) {
    const bool power_cut = GetParam();
    host_test::TempDir dir;
    const std::string path = (dir / "settings.sqlite").string();
    const std::string acknowledged = (dir / "acknowledged").string();
    const std::string folded = (dir / "folded").string();
    constexpr int kWrites = 10, kFoldedAt = 5;

    testkit::CrashSweep sweep;
    if (power_cut) sweep.power_cut_store = path;
    sweep.reset = [&] {
        std::filesystem::remove(acknowledged);
        std::filesystem::remove(folded);
        testkit::fresh_store(path, {});
    };
    sweep.run = [&](const std::function<void()>& arm) {
        SqliteSettingsStore store(path);
        arm();
        for (int i = 1; i <= kWrites; ++i) {
            store.write_together([&] {
                store.set_int("Coins", i * 100);
                store.set_int("Purchases", i);
            });
            note(acknowledged, i);
            if (i == kFoldedAt) {
                store.flush();
                note(folded, i);
            }
        }
    };
    int lost = 0;
    sweep.check = [&](int point) {
        SCOPED_TRACE("cut at point " + std::to_string(point));
        SqliteSettingsStore store(path);  // throws if the cut left it damaged
        const int purchases = store.get_int("Purchases");
        EXPECT_EQ(store.get_int("Coins"), purchases * 100) << "written together, kept together";
        EXPECT_LE(purchases, kWrites);
        EXPECT_GE(purchases, power_cut ? noted(folded) : noted(acknowledged));
        if (purchases < noted(acknowledged)) ++lost;
    };
    EXPECT_GE(testkit::sweep_crash_points(sweep), kWrites);
    if (power_cut) {
        EXPECT_GT(lost, 0) << "no cut lost an unsynced write: the sweep cut nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, StoreCut, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PowerCut" : "Kill"; });

}  // namespace
