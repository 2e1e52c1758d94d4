/*
 * Checks the level grid of the selection scene: how many levels it opens from the stored count,
 * what a chosen level stores, highlights and loads, and how the panels switch. A test first puts
 * the store or engine into the wanted state, then builds the scene with open_screen, and
 * afterwards reads the grid, the store and the recorded events. Clearing the record sets the point
 * from which events count.
 */
#include <gtest/gtest.h>

#include "tests/shell/selection_scene.h"
#include "tests/shell/shell_fixture.h"

using shell_test::SelectionScene;
using shell_test::ShellTest;

namespace {

class LevelSelectionTest : public shell_test::SelectionSceneTest {
  protected:
    LevelSelection& levels() { return *screen.levels; }
    /// Which holders show their open part, as "11000".
    std::string open_levels() const {
        // Child 2 is the "Open" panel because the scene builder adds "Button" and "Locked" to each
        // holder before it. A child inserted ahead of it would shift the index and make this read
        // the wrong object.
        std::string out;
        for (auto* holder : screen.levels->levelsHolder)
            out += holder->child(2)->active_self() ? '1' : '0';
        return out;
    }
};

TEST_F(LevelSelectionTest, OpensTheStoredCountOfLevelsAndAtLeastLevelZero) {
    struct Case {
        const char* name;
        int stored;  // -1: absent
        std::string open;
        // An absent or zero count is replaced by a stored 1, while a usable count is not written
        // back. With 9 stored and five holders, all five open and unlockLevelNum stays 9 instead
        // of being cut to 5.
        std::vector<std::string> writes;
        int count;
    };
    const Case cases[] = {
        {"fresh install", -1, "10000", {"1"}, 1},
        {"stored 0 counts as absent", 0, "10000", {"1"}, 1},
        {"three open", 3, "11100", {}, 3},
        {"more than there are holders", 9, "11111", {}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::reset_run_state();
        engine.events().clear_recorded();
        if (c.stored >= 0) store.set_int("UnlockedLevel", c.stored);
        open_screen();
        EXPECT_EQ(open_levels(), c.open);
        EXPECT_EQ(writes_of("UnlockedLevel"), c.writes);
        EXPECT_EQ(levels().unlockLevelNum, c.count);
        EXPECT_EQ(LevelSelection::instance, screen.levels);
    }
}

TEST_F(LevelSelectionTest, StartGameStoresTheLevelHighlightsItAndLoadsTheMissionNineSecondsLater) {
    struct Case {
        int level;
        // Level 7 lies beyond the five frames, so none lights up, yet it is still stored and the
        // mission still loads.
        std::string frames_shown;
    };
    // Level 3 is not open on a fresh install: the grid hides its button, StartGame does not ask.
    for (Case c : {Case{3, "00010"}, Case{7, "00000"}}) {
        SCOPED_TRACE(c.level);
        engine::reset_run_state();
        open_screen();
        engine.events().clear_recorded();

        levels().StartGame(c.level);
        EXPECT_EQ(store.get_int("Selected_Level", -1), c.level);
        EXPECT_EQ(shown(levels().ButtonHolderImage), c.frames_shown);
        EXPECT_TRUE(levels().loadingScreen->active_self());
        // The checks at 8.9 and 9.1 seconds bracket the nine-second delay from both sides.
        seconds(8.9);
        EXPECT_TRUE(scene_loads().empty());
        seconds(0.2);
        EXPECT_EQ(scene_loads(), std::vector<std::string>{"Gameplay"});
        EXPECT_EQ(LevelSelection::instance, nullptr) << "the reference goes with its scene";
    }
}

TEST_F(LevelSelectionTest, LevelButtonsOfTheGridReachStartGame) {
    store.set_int("UnlockedLevel", 2);
    open_screen();
    press("Level_Selection/Levels/Level1/Start");
    EXPECT_EQ(store.get_int("Selected_Level", -1), 1);
    EXPECT_EQ(shown(levels().ButtonHolderImage), "01000");
}

TEST_F(LevelSelectionTest, GoGameplaySceneLoadsTheMissionFiveSecondsLater) {
    open_screen();
    engine.events().clear_recorded();
    levels().Go_Gameplay_Scene();
    EXPECT_TRUE(levels().loadingScreen->active_self());
    seconds(4.9);
    EXPECT_TRUE(scene_loads().empty());
    seconds(0.2);
    EXPECT_EQ(scene_loads(), std::vector<std::string>{"Gameplay"});
}

TEST_F(LevelSelectionTest, LoadLevelWritesOnlyNumbersNotAboveTheOpenCount) {
    store.set_int("UnlockedLevel", 2);
    open_screen();
    engine.events().clear_recorded();
    // With a count of 2, the numbers 3 and 4 are refused, while 1 and 2 are written; the limit
    // itself is allowed. Starting with 3 shows that a refusal does not block later calls.
    for (int level : {3, 1, 2, 4}) levels().LoadLevel(level);
    EXPECT_EQ(writes_of("Level"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(LevelSelectionTest, PanelSwitchMovesBetweenTheVehicleAndTheLevelPanel) {
    open_screen();
    levels().Levelselect();
    EXPECT_TRUE(levels().penal_levelselection->active_self());
    EXPECT_FALSE(levels().Penal_playerSelection->active_self());
    EXPECT_FALSE(levels().BusObj->active_self());
    levels().BackToPlayerSelection();
    EXPECT_FALSE(levels().penal_levelselection->active_self());
    EXPECT_TRUE(levels().Penal_playerSelection->active_self());
    EXPECT_TRUE(levels().BusObj->active_self());
}

TEST_F(LevelSelectionTest, ScreenStartRunsGameTimeAndAudioAgain) {
    // Must be set before open_screen, since the scene builder reads it while the scene loads.
    screen.with_vehicles = false;  // the vehicle stand restores the time scale too
    engine.set_time_scale(0);
    engine.audio_listener().paused = true;
    open_screen();
    EXPECT_EQ(engine.time_scale(), 1.0f);
    EXPECT_FALSE(engine.audio_listener().paused);
}

}  // namespace
