#pragma once
// The bus as the player hears it: its engine, whose pitch rises with the bus's speed; the
// indicator, ticking while the bus pulls in to a stop (its ring filling) and for a few seconds
// when it pulls away after boarding; and a crash on every knock against something solid.
// The engine falls silent while the game is frozen (pause, result panels).
#include "platform/engine/component.h"

namespace engine {
class AudioSource;
}
namespace vehicles {
class DriveController;
}

/// Sits on each drivable vehicle, beside its drive controller.
class BusSounds : public engine::Component {
  public:
    /// Playback speed of the engine at rest and at top speed.
    static constexpr float kIdlePitch = 0.8f, kTopPitch = 2.2f;
    /// Game seconds the indicator ticks after the bus may drive again.
    static constexpr float kPullAwaySeconds = 4;
    /// Game seconds within which a second knock makes no second crash.
    static constexpr float kCrashGap = 0.4f;

    /// The engine loop, the indicator loop and the crash; any may be null.
    engine::AudioSource* Engine = nullptr;
    engine::AudioSource* Indicator = nullptr;
    engine::AudioSource* Crash = nullptr;

    /// Engine pitch and volume from the drive; the indicator on or off.
    void every_frame() override;
    /// A knock against a solid body: the crash, louder the faster the bus went.
    void on_collision_enter(engine::GameObject& other) override;
    /// Silences every sound of the bus when it is hidden.
    void when_hidden() override;

  private:
    bool indicating() const;

    bool seen_gate_ = false;
    bool gate_was_open_ = true;
    double pull_away_until_ = -1;
    double last_crash_ = -1e9;
    float speed_share_ = 0;
    const vehicles::DriveController* drive_ = nullptr;  // this bus's, as last found
};
