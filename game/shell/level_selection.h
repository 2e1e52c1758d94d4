#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/run_state.h"

/// The level grid: opens the earned levels, starts a mission after a loading screen, and
/// switches between the vehicle panel and the level panel of its scene. The open levels are read
/// once, when the screen is created.
class LevelSelection : public engine::Component {
  public:
    /// The level screen created last, or nullptr; the vehicle screen reaches BusObj and
    /// Levelselect through it.
    static inline LevelSelection* instance = nullptr;

    /// One holder per level button, in level order; child 2 is the part shown when open.
    std::vector<engine::GameObject*> levelsHolder;
    /// Open-level count read when the screen was created.
    int unlockLevelNum = 0;
    /// Highlight frame of each level button, in level order.
    std::vector<engine::GameObject*> ButtonHolderImage;
    /// Loading screen shown before the mission loads.
    engine::GameObject* loadingScreen = nullptr;
    /// The vehicle panel.
    engine::GameObject* Penal_playerSelection = nullptr;
    /// The level panel.
    engine::GameObject* penal_levelselection = nullptr;
    /// The 3-D vehicle display shown with the vehicle panel.
    engine::GameObject* BusObj = nullptr;

    /// Becomes instance; a fresh install gets "UnlockedLevel" = 1; opens the stored count.
    void when_created() override;
    /// Un-pauses the audio listener; time scale 1, so the loading delays run in full.
    void before_first_frame() override;
    /// Clears instance when it is this one.
    void when_destroyed() override;

    /// Shows child 2 of the first `num` holders (at most every holder).
    void UnlockLevels(int num);
    /// Level button: shows the loading screen, stores the zero-based mission number,
    /// highlights it and loads "Gameplay" 9 s (game time) later. Does not check it is open.
    void StartGame(int missionNumber);
    /// Highlights only the frame of the stored "Selected_Level".
    void onClickLevelButton();
    /// Writes "Level" = levelNum unless it is above the open-level count.
    void LoadLevel(int levelNum);
    /// Shows the loading screen and loads "Gameplay" 5 s (game time) later.
    void Go_Gameplay_Scene();
    /// Loads "Gameplay".
    void gameplay_Invoker();
    /// Shows the level panel; hides the vehicle panel and the vehicle display.
    void Levelselect();
    /// Shows the vehicle panel and the vehicle display; hides the level panel.
    void BackToPlayerSelection();

  private:
    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
