#pragma once

namespace vehicles {

/// How the player steers on a phone; the on-screen controls show the matching widgets.
enum class MobileControl { TouchButtons, Tilt, SteeringWheel, Joystick };

/// The control scheme chosen in the settings, for the whole run. A run starts (and
/// engine::reset_run_state() returns) with TouchButtons.
class ControlSettings {
  public:
    static MobileControl current() { return current_; }
    static void set(MobileControl scheme) { current_ = scheme; }

  private:
    static MobileControl current_;
};

}  // namespace vehicles
