#pragma once
// One run of the game in the window: each frame takes the window's events,
// runs the engine on the wall clock, draws at the engine's render step (the
// world, the UI, the driving controls, the inspector) and follows the sound.
#include <functional>
#include <memory>

#include "frontend/frame_pacer.h"
#include "frontend/input_mapper.h"
#include "frontend/renderer.h"
#include "frontend/sound.h"

namespace engine {
class Engine;
}
namespace host {
class DesktopNativePopup;
}
namespace host::ads {
class AdSimulation;
}

namespace frontend {

class Window;

/// Thrown out of a run driver's frame when the player closes the window, so a
/// script in progress ends there.
struct WindowClosed {};

/// Plays an engine in a window at 60 frames per second.
class PlaySession {
  public:
    /// Borrows the window and the engine, which must outlive the session, and
    /// becomes the engine's render step.
    PlaySession(Window& window, engine::Engine& engine, bool mute);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// One frame on the wall clock: events, `before` (e.g. the autopilot), then
    /// engine.frame with the measured time; waits for the next frame's turn.
    /// False once the window is closed or the game has asked to quit.
    bool run_frame(const std::function<void()>& before = {});
    /// For a run driver that steps the engine itself: waits for the frame's
    /// turn and takes the events. Throws WindowClosed once the window is closed.
    void before_driver_frame();

    /// Simulated ad networks: stepped with each frame's real time before the
    /// frame; while it answers true a full-screen ad covers the game, so the
    /// game's frame is skipped and its sound held.
    void set_ads_step(std::function<bool(double real_dt)> step) { ads_step_ = std::move(step); }
    /// For a run driver's covered frame: paces, takes the events, holds the sound
    /// and draws the standing game under the ad.
    void covered_driver_frame();

    /// The window was closed or the game asked to quit.
    bool over() const { return closed_ || *quit_; }
    /// What draws the frames.
    Renderer& renderer() { return renderer_; }
    /// What takes the player's input.
    InputMapper& input() { return input_; }
    /// What plays the sound.
    SoundPlayer& sound() { return sound_; }

  private:
    void take_events();
    /// `game_frame`: the engine's render step; otherwise a covered frame's picture.
    void draw(bool game_frame = true);

    Window& window_;
    engine::Engine& engine_;
    Renderer renderer_;
    InputMapper input_;
    SoundPlayer sound_;
    FramePacer pacer_;
    // Shared with the engine's event sink, which may outlive the session.
    std::shared_ptr<bool> quit_ = std::make_shared<bool>(false);
    bool closed_ = false;
    double fps_ = 0;
    std::uint64_t last_draw_ = 0;
    std::function<bool(double)> ads_step_;
    // The simulated networks behind the run's clients, if any: their ads are
    // drawn over the game and take the player's presses while one covers it.
    host::ads::AdSimulation* ads_ = nullptr;
    // The native popup plug-in behind the run, if it is the desktop one: its dialog is drawn
    // on top and takes the player's presses while it is up.
    host::DesktopNativePopup* popup_ = nullptr;
};

}  // namespace frontend
