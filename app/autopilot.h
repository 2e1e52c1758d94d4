#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

/// Plays as a careful player would, only through a player's inputs: it
/// presses each screen's buttons by their object paths and drives the bus with
/// the drive controls (the on-screen axes) along the level's route, stops
/// inside each bay until the ring completes, waits for the passengers, and
/// yields to traffic ahead. It accepts the consent page once the page is shown
/// and sits through the start-up scene, declining its new-game dialog after a
/// short read. From a fresh start it wins `missions`
/// missions in a row (next mission after each win), then goes back to the main
/// menu and quits.
class Autopilot {
  public:
    explicit Autopilot(engine::Engine& engine, int missions = 2);
    void set_enabled(bool on);
    bool enabled() const { return enabled_; }
    /// Real seconds of its first press, or < 0 before it has pressed anything.
    double first_press_at() const { return first_press_at_; }
    /// Called before every frame.
    void step();
    int wins() const { return wins_; }

  private:
    void on_consent();
    void on_menu();
    void on_selection();
    void on_mission();
    void drive(engine::GameObject& bus, const std::vector<engine::Vec3>& route);
    void release_controls();
    bool press_when_ready(const std::string& path);
    engine::GameObject* active_bus() const;
    /// The waypoints of the route object at `path`, into route_.
    void read_route(const std::string& path);
    /// The object at `path`, looked up once per scene load.
    engine::GameObject* find(std::string_view path) const;
    bool shown(std::string_view path) const;

    engine::Engine& engine_;
    // Looked up once: the traffic is read every frame of the drive.
    engine::Engine::TagKey traffic_;
    int missions_;
    bool enabled_ = false;
    double first_press_at_ = -1;
    int wins_ = 0;
    double next_press_at_ =
        0;  // real seconds: a player does not press in the same frame a screen appears
    std::string scene_;
    long scene_loads_ = 0;  // a reloaded scene keeps its name, so loads are counted
    long seen_loads_ = -1;
    std::string leg_;  // "ToPick" or "ToDrop" while driving
    size_t waypoint_ = 1;
    // Its sink outlives it in the engine; it then hears nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool counted_win_ = false;
    // A few dozen paths a scene, looked up as they are written: a list compared by length first
    // beats hashing each one.
    mutable std::vector<std::pair<std::string, engine::GameObject*>> found_;
    // The paths of the level being played, made when its index changes rather than each frame.
    struct LevelPaths {
        int index = -1;
        std::string pick, drop, to_pick, to_drop;
    };
    LevelPaths level_;
    std::vector<engine::Vec3> route_;  // the leg being driven, read again each frame
    double dialog_seen_at_ = -1;       // real seconds when the native dialog on top came up
};

}  // namespace app
