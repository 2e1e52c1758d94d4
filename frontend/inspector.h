#pragma once
// The F1 overlay: what is running and how, for whoever plays or debugs.
#include <string>

#include "frontend/control_scheme.h"

namespace engine {
class Engine;
}

namespace frontend {

class Painter;

/// What the window knows besides the engine's own state.
struct InspectorFacts {
    double frames_per_second = 0;  ///< drawn frames per wall-clock second, recent
    ControlScheme scheme = ControlScheme::TouchButtons;
    bool driving_visible = false;
    float pointer_x = 0, pointer_y = 0;  ///< the mouse, in canvas units
    std::string pointer_button;          ///< what a click there would press, or ""
    size_t sounds = 0;                   ///< clips sounding now
    bool sound_on = false;               ///< an audio device is open
};

/// Draws the overlay at the top left of the canvas.
void draw_inspector(Painter& painter, engine::Engine& engine, const InspectorFacts& facts);

}  // namespace frontend
