#pragma once
// A player's mouse, touch and keyboard, turned into what the engine takes:
// button presses by object path (the same call a run script makes), keys, and
// the drive axes of the on-screen controls.
//   arrows and W A S D  -> keys Up Down Left Right (W A S D also as themselves)
//   Escape, Android back -> Escape (the back key); Space, Return as themselves
//   F1                   -> shows or hides the inspector overlay
// A click presses a button when it goes down and comes up on the same button.
#include <map>
#include <set>
#include <string>

#include <SDL.h>

#include "frontend/driving_controls.h"
#include "frontend/hit_test.h"
#include "platform/engine/input.h"

namespace engine {
class Engine;
}  // namespace engine

namespace frontend {

/// Feeds one run's engine from the window's input events.
class InputMapper {
  public:
    /// The pointer id of the mouse (fingers use their own SDL ids).
    static constexpr long kMouse = -1;

    /// Borrows `engine` for the mapper's lifetime.
    explicit InputMapper(engine::Engine& engine) : engine_(engine) {}

    /// Escape or the Android back key: the engine's back key.
    static bool is_back_key(SDL_Scancode code);

    /// Handles a window event; `hits` are the last drawn frame's buttons.
    void handle(const SDL_Event& event, const HitList& hits);

    /// A pointer went down, moved or came up at canvas point (x, y).
    void pointer_down(long id, float x, float y, const HitList& hits);
    void pointer_move(long id, float x, float y);
    void pointer_up(long id, float x, float y, const HitList& hits);
    /// A physical key went down or up (auto-repeats are not new presses).
    void key(SDL_Scancode code, bool down);
    /// Lets go of every key and pointer (the window lost focus).
    void release_all();

    /// Before each frame: whether the driving canvas was shown in the last drawn
    /// frame, and the scheme chosen; sets the engine's drive axes to match.
    void before_frame(bool driving_visible, ControlScheme scheme);

    /// F1 has turned the inspector overlay on.
    bool inspector_shown() const { return inspector_; }
    /// The on-screen driving controls and what holds them.
    const DrivingControls& controls() const { return controls_; }
    /// As told by the last before_frame.
    bool driving_visible() const { return driving_visible_; }
    /// As told by the last before_frame.
    ControlScheme scheme() const { return scheme_; }
    /// Where the mouse was last seen, in canvas units.
    CanvasPoint mouse() const { return mouse_; }

  private:
    bool held_as(engine::Key key) const;
    void update_key(SDL_Scancode code);

    engine::Engine& engine_;
    DrivingControls controls_;
    std::map<long, std::string> pressing_;  ///< pointer id -> the button it went down on
    std::set<SDL_Scancode> held_;
    bool inspector_ = false;
    bool driving_visible_ = false;
    bool axes_set_ = false;
    ControlScheme scheme_ = ControlScheme::TouchButtons;
    CanvasPoint mouse_;
};

}  // namespace frontend
