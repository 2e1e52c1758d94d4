#pragma once
// The F1 overlay: what is running and how, for whoever plays or debugs.
#include <string>
#include <vector>

#include "frontend/control_scheme.h"

struct MediationTrace;

namespace engine {
class Engine;
}
namespace host::ads {
class AdSimulation;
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
    std::string renderer = "unknown";    ///< the drawing back end's name
};

/// The overlay's lines, top to bottom: the run, then the ads.
std::vector<std::string> inspector_lines(engine::Engine& engine, const InspectorFacts& facts);

/// The ads part: the configuration document kind, each network's readiness by
/// format (from the simulated networks when the run has them, otherwise from
/// what the mediation's registry answers), and the last mediation call.
std::vector<std::string> ad_inspector_lines(const host::ads::AdSimulation* sim,
                                            const MediationTrace& trace);

/// Draws the overlay at the top left of the canvas.
void draw_inspector(Painter& painter, engine::Engine& engine, InspectorFacts facts);

}  // namespace frontend
