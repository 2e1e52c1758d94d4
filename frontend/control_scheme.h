#pragma once
// Which on-screen driving controls the player chose in the game's settings.
#include "platform/vehicles/control_settings.h"

namespace frontend {

/// The game's mobile control schemes; the window draws the matching controls.
using ControlScheme = vehicles::MobileControl;

/// The scheme chosen now (the class-wide control settings of the vehicles layer).
inline ControlScheme current_control_scheme() {
    return vehicles::ControlSettings::current();
}

/// "touch buttons", "tilt", ... for the inspector.
const char* control_scheme_name(ControlScheme scheme);

}  // namespace frontend
