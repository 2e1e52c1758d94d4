#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/script.h"
#include "platform/engine/input.h"

namespace engine {
class Engine;
}
namespace platform {
class WebTransport;
}

namespace app {

/// Drives a run frame by frame on a virtual clock (60 frames per second of
/// virtual real time by default), carries out run scripts, and stops when the
/// game quits or the time limit is reached.
class RunDriver {
  public:
    /// What the driver cannot do by itself; each may be left empty.
    struct Hooks {
        std::function<void()> before_frame;  ///< e.g. the autopilot's step
        std::function<void(bool on)> set_autopilot;
        std::function<void(bool online)> set_network;
        /// Sets the phone's date ("YYYY-MM-DD", already checked).
        std::function<void(const std::string& date)> set_date;
        /// Moves the phone's date by whole days (back when negative).
        std::function<void(int days)> move_date;
        /// Answers an open dialog; returns "" or why it could not.
        std::function<std::string(bool ok)> dialog;
        /// Writes the current frame as a PNG; returns "" or why it could not.
        std::function<std::string(const std::string& file)> screenshot;
        /// Writes what the screen shows, element by element; returns "" or why it could not.
        std::function<std::string(const std::string& file)> screen_dump;

        // --- Simulated ad networks -------------------------------------------------------
        /// Advances the ad networks by the frame's real time (their events arrive here,
        /// between frames); true while a full-screen ad covers the game, and then the
        /// game's frame is skipped while real time passes.
        std::function<bool(double real_dt)> ads_step;
        /// Runs instead of before_frame in a covered frame (a window's pacing and events).
        std::function<void()> while_covered;
        /// A key pressed while a full-screen ad covers the game goes to the ad (the back key
        /// closes it once it may be closed); true when an ad took it, and then the game never
        /// sees the key.
        std::function<bool(engine::Key key)> ads_take_key;
        /// The `ads` command: steers one network; returns "" or why it could not.
        std::function<std::string(const std::string& network, const std::string& format,
                                  const std::string& how)>
            steer_ads;
    };

    /// With `pace_network`, a frame takes up to its wall time while a web request is open: a
    /// phone waits for the network in real time, and a virtual clock racing ahead would make
    /// every download look slow (and time the start-up out). The frame goes ahead as soon as a
    /// request completes, so game time never runs ahead of the network, yet a fast answer costs
    /// no more than it takes. Off for fake transports.
    RunDriver(engine::Engine& engine, Hooks hooks, double fps = 60, bool pace_network = true);

    /// One frame of 1/fps virtual seconds.
    void step();
    /// The game asked to quit.
    bool quit_seen() const { return quit_seen_; }
    /// Virtual real seconds since the driver started.
    double elapsed() const { return frames_ / fps_; }

    /// Runs until the game quits or `max_seconds` of virtual time have passed.
    void run_free(double max_seconds);
    /// Carries out a script; stops at its end, at `quit`, when the game quits, or at
    /// `max_seconds`. Returns the line that could not be carried out.
    std::optional<ScriptError> run_script(const Script& script, double max_seconds);

  private:
    std::optional<std::string> execute(const ScriptCommand& c, double deadline);
    bool wait_until(const std::function<bool()>& done, double limit, double deadline);
    void wait_for_network(platform::WebTransport& web);

    engine::Engine& engine_;
    Hooks hooks_;
    double fps_;
    bool pace_network_;
    std::chrono::steady_clock::time_point last_step_ = std::chrono::steady_clock::now();
    long frames_ = 0;
    bool quit_seen_ = false;
    bool stop_ = false;
    // The engine may still write events after the driver has gone (components
    // log as they are destroyed); its sink then hears nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Log lines are looked at as they pass and never kept: a long run logs thousands a minute.
    // While an `until-log` runs, `watched_` is its text and `watched_seen_` whether it came.
    std::optional<std::string> watched_;
    bool watched_seen_ = false;
};

}  // namespace app
