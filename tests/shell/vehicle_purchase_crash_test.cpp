// A purchase killed at every write of the store, on a real file: after each kill the bus is
// owned exactly when its price was taken.
#include <gtest/gtest.h>

#include <string>

#include "host/sqlite_settings_store.h"
#include "tests/shell/selection_scene.h"
#include "tests/support/crash_sweep.h"
#include "tests/support/test_run.h"

namespace {

class VehiclePurchaseCrashTest : public shell_test::SelectionSceneTest {};

TEST_F(VehiclePurchaseCrashTest, AKilledPurchaseEitherTookTheCoinsAndGaveTheBusOrDidNeither) {
    testkit::TempDir dir;
    const std::string path = dir.path() + "/settings.sqlite";
    constexpr int kCoins = 1000;
    constexpr int kBus = 3;
    const int price = shell_test::SelectionScene::price(kBus);
    // The stored key counts from one while the vehicle list counts from zero, so index 3 is kept
    // under "Vehicle4".
    const std::string bus_key = "Vehicle" + std::to_string(kBus + 1);

    testkit::CrashSweep sweep;
    sweep.reset = [&] { testkit::fresh_store(path, {{"TotalEarning", kCoins}}); };
    sweep.run = [&](const std::function<void()>& arm) {
        host::SqliteSettingsStore file_store(path);
        services.store = &file_store;
        open_screen();
        // Three presses of Next lead from entry 0 to entry 3. They come before arm(), so the
        // purchase is the only step under test.
        for (int i = 0; i < kBus; ++i) press("Level_Selection/Vehicles/Next");
        frames(1);
        arm();
        press("Level_Selection/Vehicles/Buy");
    };
    sweep.check = [&](int point) {
        SCOPED_TRACE("killed at crash point " + std::to_string(point));
        host::SqliteSettingsStore store(path);
        const bool owned = store.get_int(bus_key) == 1;
        // The bus costs 300, so the file must hold either 700 coins with the bus or 1000 without
        // it.
        EXPECT_EQ(store.get_int("TotalEarning"), owned ? kCoins - price : kCoins)
            << "the price is taken exactly when the bus is owned";
        // Point 0 must end with the bus owned; otherwise a Buy press that did nothing would pass
        // as the "neither" outcome.
        if (point == 0) {
            EXPECT_TRUE(owned);
        }
    };
    EXPECT_GE(testkit::sweep_crash_points(sweep), 2);
}

}  // namespace
