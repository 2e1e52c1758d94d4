/*
 * Opens level holders from a stored count, records the chosen mission and loads the mission scene
 * after a delay. StartGame and Go_Gameplay_Scene both show the loading screen and schedule
 * gameplay_Invoker, but only StartGame stores a mission first. Levelselect and
 * BackToPlayerSelection set the same three objects to opposite states, so a change to one needs
 * its counterpart in the other.
 */
#include "game/shell/level_selection.h"

#include "game/shell/progress_keys.h"
#include "game/shell/scene_refs.h"
#include "platform/engine/runtime.h"

using shell::need;

namespace {
constexpr const char* kGameplayScene = "Gameplay";
constexpr float kStartGameDelay = 9.0f;
constexpr float kGoGameplayDelay = 5.0f;
// The part of a level holder that is shown once the level is open.
constexpr size_t kOpenPartChild = 2;
}  // namespace

void LevelSelection::when_created() {
    instance = this;
    // Level 0 is always open, also on a fresh install.
    if (engine::Prefs::get_int(progress_keys::kUnlockedLevel, 0) == 0)
        engine::Prefs::set_int(progress_keys::kUnlockedLevel, 1);
    // Read after the default above is written, so a fresh install gets 1 here and holder 0 is
    // opened.
    unlockLevelNum = engine::Prefs::get_int(progress_keys::kUnlockedLevel, 0);
    UnlockLevels(unlockLevelNum);
}

void LevelSelection::before_first_frame() {
    engine::AudioListener::set_pause(false);
    engine::Time::set_time_scale(1);
}

void LevelSelection::when_destroyed() {
    if (instance == this) instance = nullptr;
}

void LevelSelection::UnlockLevels(int num) {
    // With a count of 5 and 3 holders the loop ends at 3; a count of zero or less opens nothing.
    for (int i = 0; i < num && static_cast<size_t>(i) < levelsHolder.size(); ++i) {
        engine::GameObject& holder = need(levelsHolder[i], "LevelSelection.levelsHolder");
        need(holder.child(kOpenPartChild), "LevelSelection.levelsHolder child 2").set_active(true);
    }
}

void LevelSelection::StartGame(int missionNumber) {
    need(loadingScreen, "LevelSelection.loadingScreen").set_active(true);
    // Must precede onClickLevelButton, which reads this preference back to pick the frame.
    engine::Prefs::set_int(progress_keys::kSelectedLevel, missionNumber);
    invoke(&LevelSelection::gameplay_Invoker, kStartGameDelay);
    onClickLevelButton();
}

void LevelSelection::onClickLevelButton() {
    int selected = engine::Prefs::get_int(progress_keys::kSelectedLevel, 0);
    shell::hide_all(ButtonHolderImage, "LevelSelection.ButtonHolderImage");
    // The sign is tested before the cast, which would turn -1 into a huge index. Out of range, all
    // frames stay hidden.
    if (selected >= 0 && static_cast<size_t>(selected) < ButtonHolderImage.size())
        ButtonHolderImage[selected]->set_active(true);
}

void LevelSelection::LoadLevel(int levelNum) {
    // The bound is inclusive: with a count of 3, level 3 is written and 4 leaves the stored value
    // alone.
    if (levelNum <= unlockLevelNum) engine::Prefs::set_int(progress_keys::kLevel, levelNum);
}

void LevelSelection::Go_Gameplay_Scene() {
    need(loadingScreen, "LevelSelection.loadingScreen").set_active(true);
    invoke(&LevelSelection::gameplay_Invoker, kGoGameplayDelay);
}

void LevelSelection::gameplay_Invoker() {
    engine::SceneManager::load(kGameplayScene);
}

void LevelSelection::Levelselect() {
    need(penal_levelselection, "LevelSelection.penal_levelselection").set_active(true);
    need(Penal_playerSelection, "LevelSelection.Penal_playerSelection").set_active(false);
    need(BusObj, "LevelSelection.BusObj").set_active(false);
}

void LevelSelection::BackToPlayerSelection() {
    need(penal_levelselection, "LevelSelection.penal_levelselection").set_active(false);
    need(Penal_playerSelection, "LevelSelection.Penal_playerSelection").set_active(true);
    need(BusObj, "LevelSelection.BusObj").set_active(true);
}
