#pragma once

namespace engine {
class Engine;
}

namespace app {

/// Plays as a careful player would, only through a player's inputs: presses
/// each screen's buttons by object path and drives the bus with the drive
/// controls along the level's route.
class Autopilot {
public:
    explicit Autopilot(engine::Engine& engine) : engine_(engine) {}
    void set_enabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    /// Called before every frame.
    void step();

private:
    engine::Engine& engine_;
    bool enabled_ = false;
};

}  // namespace app
