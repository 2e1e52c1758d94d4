#pragma once
#include "platform/engine/component.h"

/// The in-mission menu: pause and resume, restart, next mission, back to the menu, quit.
/// Stateless; every screen start undoes a pause left behind by the scene that came before.
class Func : public engine::Component {
  public:
    /// Un-pauses the audio listener; time scale 1.
    void before_first_frame() override;

    /// Freezes game time and audio; asks for the "selection" interstitial.
    void pause();
    /// Game time and audio back on; hides any big banner; asks for the smart banner.
    void Resume();
    /// Loads "Main_Menu"; hides any big banner.
    void Main_Menu_Scene();
    /// Loads "Gameplay" with the same "Selected_Level"; hides any big banner.
    void Restart();
    /// Raises "Selected_Level" by one (unbounded), loads "Gameplay"; hides any big banner.
    void Next_Mission();
    /// Loads "Gameplay".
    void Gameplay_Scene();
    /// Loads "Level_Selection".
    void Level_Selection();
    /// Loads "Level_Selection".
    void Level_Selection_Scene();
    /// Quits the application.
    void Exit();
    /// Wired in the scene; does nothing.
    void Go_Vehicle_Selection();
};
