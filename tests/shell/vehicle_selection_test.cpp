/*
 * Drives the vehicle selection screen with button presses and frames, then compares what it shows
 * with the coin and ownership keys written to the store and the scene loads it asks for. The
 * vehicle at index i is owned when the key "Vehicle" plus i+1 holds 1, so index 3 reads Vehicle4.
 * A press changes the model and price at once but the lock look one frame later, so a test runs a
 * frame before it reads the lock. The static activeObjectIdx outlives a scene load while
 * vehicleindex starts again at 0, and the reopening tests depend on that difference.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/shell/selection_scene.h"
#include "tests/shell/shell_fixture.h"

using shell_test::SelectionScene;
using shell_test::ShellTest;

namespace {

class VehicleSelectionTest : public shell_test::SelectionSceneTest {
  protected:
    /// Steps to `index` with the next button and lets one frame compute its lock state.
    void step_to(int index) {
        // Presses count from vehicleindex, so this lands on `index` only on a freshly opened
        // screen, where that is 0.
        for (int i = 0; i < index; ++i) press("Level_Selection/Vehicles/Next");
        // Without this frame the look helpers would still see the lock state of the vehicle
        // before.
        frames(1);
    }
    VehicleSelection& vs() { return *screen.vehicles; }
    // Not the opposite of owned_look: a half-updated screen, such as lock and play button
    // together, fails both checks.
    bool locked_look() const {
        return screen.vehicles->Lock->active_self() && screen.vehicles->BuyButton->active_self() &&
               !screen.vehicles->playButton->active_self();
    }
    bool owned_look() const {
        return !screen.vehicles->Lock->active_self() &&
               !screen.vehicles->BuyButton->active_self() &&
               screen.vehicles->playButton->active_self();
    }
};

TEST_F(VehicleSelectionTest, FreshInstallOwnsVehicleZeroAndShowsVehicleOneLockedWithItsPrice) {
    open_screen();
    // Opening the screen grants vehicle 0 by itself, with a single write to the key numbered one
    // above its index.
    EXPECT_EQ(writes_of("Vehicle1"), std::vector<std::string>{"1"});
    EXPECT_TRUE(owned_look());
    EXPECT_EQ(vs().totalEarningTxt->text, "$ 0");
    // One digit for each vehicle, 1 when its object is active. Eleven digits mean indexes 0 to 10.
    EXPECT_EQ(shown(vs().Spawnablevehicle), "10000000000");

    press("Level_Selection/Vehicles/Next");
    EXPECT_EQ(vs().vehiclePrice->text, "$100");
    EXPECT_TRUE(owned_look()) << "a frame shows the lock state computed the frame before";
    frames(1);
    EXPECT_TRUE(locked_look());
}

TEST_F(VehicleSelectionTest, TheVehicleOnShowStandsOnItsPoseWithOnlyItsCard) {
    store.set_int("TotalEarning", 1234);
    open_screen();
    step_to(3);
    // The fourth digit is index 3, reached by three presses from 0; model and card must agree.
    EXPECT_EQ(shown(vs().Spawnablevehicle), "00010000000");
    EXPECT_EQ(shown(vs().Specifications), "00010000000");
    engine::GameObject& model = *vs().Spawnablevehicle[3];
    EXPECT_EQ(model.position(), SelectionScene::pose_position(3));
    EXPECT_EQ(model.euler_angles(), SelectionScene::pose_euler(3));
    EXPECT_EQ(vs().vehiclePrice->text, "$300");
    EXPECT_EQ(vs().totalEarningTxt->text, "$ 1234");
}

TEST_F(VehicleSelectionTest, NextStopsOnTheLastVehicleAndPreviousOnVehicleZero) {
    open_screen();
    // At index 0 the button must neither wrap to the last vehicle nor go below zero.
    press("Level_Selection/Vehicles/Previous");
    EXPECT_EQ(vs().vehicleindex, 0);
    EXPECT_EQ(VehicleSelection::activeObjectIdx, 0);
    // 11 + 2 = 13 presses, of which ten reach index 10 and the last three must change nothing.
    step_to(SelectionScene::kVehicles + 2);
    EXPECT_EQ(vs().vehicleindex, SelectionScene::kVehicles - 1);
    EXPECT_EQ(VehicleSelection::activeObjectIdx, SelectionScene::kVehicles - 1);
    EXPECT_EQ(shown(vs().Spawnablevehicle), "00000000001");
}

TEST_F(VehicleSelectionTest, PurchaseNeedsABuyableUnownedAffordableVehicle) {
    struct Case {
        const char* name;
        int coins, index, key_before;
        bool bought;
    };
    // A price is 100 times the index, so index 3 costs 300 and 299 falls one short. The last two
    // rows have coins to spare, which leaves the key value or the index as the sole reason for the
    // refusal.
    const Case cases[] = {
        {"exactly the price", 300, 3, 0, true},
        {"last buyable index", 900, 9, 0, true},
        {"one coin short", 299, 3, 0, false},
        {"key neither 0 nor 1", 5000, 3, 2, false},
        {"index 10 has a key but cannot be bought", 5000, 10, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so state is reset and the coins and key are written again.
        // The first case leaves TotalEarning=0 and Vehicle4=1, which would spoil the third.
        engine::reset_run_state();
        store.set_int("TotalEarning", c.coins);
        const std::string key = "Vehicle" + std::to_string(c.index + 1);
        store.set_int(key, c.key_before);
        open_screen();
        step_to(c.index);
        // A key of 2 also looks locked, because nothing but 1 counts as owned.
        ASSERT_TRUE(locked_look());
        // Drops the writes and the scene load of the setup, so the checks below see the purchase
        // alone.
        engine.events().clear_recorded();

        press("Level_Selection/Vehicles/Buy");
        if (c.bought) {
            // Exactly two writes, coins before key: 900 coins at index 9 give TotalEarning=0, then
            // Vehicle10=1.
            EXPECT_EQ(
                store_writes(),
                (std::vector<std::string>{
                    "TotalEarning=" + std::to_string(c.coins - SelectionScene::price(c.index)),
                    key + "=1"}));
            EXPECT_FALSE(vs().insuficientCash->active_self());
        } else {
            EXPECT_TRUE(store_writes().empty());
            EXPECT_TRUE(vs().insuficientCash->active_self());
            EXPECT_FALSE(screen.levels->BusObj->active_self());
        }
        EXPECT_TRUE(scene_loads().empty()) << "buying never starts the level selection";
    }
}

TEST_F(VehicleSelectionTest, BuyingShowsTheLockOneMoreFrameThenThePlayButton) {
    store.set_int("TotalEarning", 200);
    open_screen();
    step_to(2);
    press("Level_Selection/Vehicles/Buy");
    EXPECT_EQ(store.get_int("TotalEarning", -1), 0);
    // The store already holds the purchase, but the look still comes from the frame before it.
    EXPECT_TRUE(locked_look());
    frames(1);
    EXPECT_TRUE(owned_look());
    EXPECT_EQ(vs().totalEarningTxt->text, "$ 0");
}

TEST_F(VehicleSelectionTest, ShortOfCoinsTheMessageStaysTwoAndAHalfSecondsAndTheBusComesBack) {
    open_screen();
    step_to(1);
    // The play button is hidden on a locked vehicle, so the method is called directly instead of
    // pressed.
    vs().Play();  // Play on a locked vehicle is a purchase attempt
    EXPECT_TRUE(vs().insuficientCash->active_self());
    EXPECT_FALSE(screen.levels->BusObj->active_self());
    // 2.4 s and then 2.4 + 0.2 = 2.6 s bracket the 2.5 s limit from both sides.
    seconds(2.4);
    EXPECT_TRUE(vs().insuficientCash->active_self());
    seconds(0.2);
    EXPECT_FALSE(vs().insuficientCash->active_self());
    EXPECT_TRUE(screen.levels->BusObj->active_self());
    EXPECT_TRUE(writes_of("TotalEarning").empty());
    EXPECT_EQ(scene_loads(), std::vector<std::string>{"Level_Selection"}) << "only the opening";
}

TEST_F(VehicleSelectionTest, PlayOnAnOwnedVehicleStoresItThenShowsLoadingAndLoadsLevelSelection) {
    // Vehicle3 is the key of index 2, the vehicle stepped to below.
    store.set_int("Vehicle3", 1);
    open_screen();
    step_to(2);
    ASSERT_TRUE(owned_look());
    engine.events().clear_recorded();

    press("Level_Selection/Vehicles/Play");
    // Three kinds of event go into one list, because the order between them is what is tested.
    // Objects being hidden are left out.
    std::vector<std::string> order;
    for (auto& e : engine.events().recorded()) {
        if (e["kind"] == "store")
            order.push_back("store " + e["key"].get<std::string>() + "=" + e["value"].dump());
        if (e["kind"] == "object" && e["active"] == true)
            order.push_back("show " + e["path"].get<std::string>());
        if (e["kind"] == "scene") order.push_back("load " + e["name"].get<std::string>());
    }
    // Guards begin() + 3 below; events after the third are not compared.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(
        std::vector<std::string>(order.begin(), order.begin() + 3),
        (std::vector<std::string>{"store Selected_Cars=2", "show Level_Selection/Vehicles/Loading",
                                  "load Level_Selection"}));
}

TEST_F(VehicleSelectionTest, AReloadKeepsTheVehicleOnShowButStepsAgainFromZero) {
    open_screen();
    step_to(3);
    // The second opening resets vehicleindex but keeps activeObjectIdx at 3.
    open_screen();
    EXPECT_EQ(VehicleSelection::activeObjectIdx, 3);
    frames(1);
    EXPECT_TRUE(locked_look()) << "the lock state follows the kept vehicle";
    // Next counts from vehicleindex 0, so it arrives at 1 and not at 4.
    press("Level_Selection/Vehicles/Next");
    EXPECT_EQ(VehicleSelection::activeObjectIdx, 1);
}

TEST_F(VehicleSelectionTest, ANewScreenOpensOnTheKeptVehicleWithItsCardPriceAndLockAtOnce) {
    struct Case {
        const char* name;
        int kept;     // activeObjectIdx left by an earlier screen
        bool owned;   // its key holds 1
        int on_show;  // the vehicle the stand, card and price belong to
    };
    const Case cases[] = {
        {"vehicle 0", 0, true, 0},
        {"a locked vehicle", 3, false, 3},
        {"an owned vehicle", 3, true, 3},
        {"the unbuyable index 10", 10, false, 10},
        {"an index this scene lacks", SelectionScene::kVehicles + 4, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::reset_run_state();
        store.set_int("Vehicle" + std::to_string(c.kept + 1), c.owned ? 1 : 0);
        // Must be set before the load, since the new screen reads it while it starts.
        VehicleSelection::activeObjectIdx = c.kept;
        engine.load_scene("Level_Selection");
        frames(2);  // the load, then the screen's first frame

        // For on_show 3 this builds "00010000000".
        std::string only(SelectionScene::kVehicles, '0');
        only[c.on_show] = '1';
        EXPECT_EQ(shown(vs().Spawnablevehicle), only);
        EXPECT_EQ(shown(vs().Specifications), only);
        EXPECT_EQ(vs().Spawnablevehicle[c.on_show]->position(),
                  SelectionScene::pose_position(c.on_show));
        EXPECT_EQ(vs().vehiclePrice->text, "$" + std::to_string(SelectionScene::price(c.on_show)));
        // An index out of range is written back as 0, not just ignored for display: 11 + 4 = 15
        // becomes 0.
        EXPECT_EQ(VehicleSelection::activeObjectIdx, c.on_show);
        // Vehicle 0 is granted on opening, so the out-of-range case ends on an owned vehicle
        // although its row says false.
        const bool owned = c.on_show == 0 || c.owned;
        EXPECT_EQ(owned_look(), owned);
        EXPECT_EQ(locked_look(), !owned);
    }
}

TEST_F(VehicleSelectionTest, BuyAndPlayOnAReopenedScreenTakeTheVehicleOnTheStand) {
    store.set_int("TotalEarning", 1000);
    open_screen();
    step_to(3);
    ASSERT_TRUE(locked_look());
    open_screen();  // e.g. back to the menu and Play again
    ASSERT_EQ(shown(vs().Spawnablevehicle), "00010000000");
    engine.events().clear_recorded();

    // No Next was pressed since reopening, so Buy has to follow the kept index 3: 1000 - 300 =
    // 700, under the key Vehicle4.
    press("Level_Selection/Vehicles/Buy");
    EXPECT_EQ(store_writes(), (std::vector<std::string>{"TotalEarning=700", "Vehicle4=1"}));
    // The play button comes up with this frame; the press below needs it.
    frames(1);
    ASSERT_TRUE(owned_look());
    press("Level_Selection/Vehicles/Play");
    // Selected_Cars holds the index 3, not the key number 4.
    EXPECT_EQ(writes_of("Selected_Cars"), std::vector<std::string>{"3"});
}

TEST_F(VehicleSelectionTest, SelectVehicleShowsOnlyThatModelAndSwitchesToTheLevelPanel) {
    open_screen();
    // Jumps straight to a vehicle by moving activeObjectIdx; the index the buttons count from
    // stays at 0.
    vs().SelectVehicle(4);
    EXPECT_EQ(VehicleSelection::activeObjectIdx, 4);
    EXPECT_EQ(vs().vehicleindex, 0);
    EXPECT_EQ(shown(vs().Spawnablevehicle), "00001000000");
    EXPECT_TRUE(screen.levels->penal_levelselection->active_self());
    EXPECT_FALSE(screen.levels->Penal_playerSelection->active_self());
    EXPECT_FALSE(screen.levels->BusObj->active_self());
}

TEST_F(VehicleSelectionTest, ScreenStartRestoresVolumeAndTimeAndKeepsTheScreenAwake) {
    // Muted and stopped beforehand, so the values of 1 below can only come from the screen's
    // start.
    engine.audio_listener().volume = 0;
    engine.set_time_scale(0);
    open_screen();
    EXPECT_EQ(engine.audio_listener().volume, 1.0f);
    EXPECT_EQ(engine.time_scale(), 1.0f);
    EXPECT_EQ(device.sleep_timeouts, std::vector<int>{-1});
    EXPECT_EQ(VehicleSelection::ins_vehicleselection, screen.vehicles);

    // Leaving the scene must clear both static pointers, or they would point at destroyed
    // components.
    engine.load_scene("Gameplay");
    frames(1);
    EXPECT_EQ(VehicleSelection::ins_vehicleselection, nullptr);
    EXPECT_EQ(LevelSelection::instance, nullptr);
}

}  // namespace
