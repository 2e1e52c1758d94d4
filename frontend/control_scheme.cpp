/*
 * Maps a control scheme to fixed display text; a value outside the four cases gives "?", so
 * callers never get a null pointer.
 */
#include "frontend/control_scheme.h"

namespace frontend {

const char* control_scheme_name(ControlScheme scheme) {
    switch (scheme) {
        case ControlScheme::TouchButtons:
            return "touch buttons";
        case ControlScheme::Tilt:
            return "tilt (arrow keys steer)";
        case ControlScheme::SteeringWheel:
            return "steering wheel";
        case ControlScheme::Joystick:
            return "joystick";
    }
    return "?";
}

}  // namespace frontend
