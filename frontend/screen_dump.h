#pragma once
// The `dump FILE` command of a run script: what the screen shows, written for
// tools and tests outside the game, one JSON object a line in draw order:
//   {"path":"Main_Menu/MenuPanel/Play","role":"button","rect":[440,240,400,90],
//    "pressable":true,"dimmed":false}
// then one {"fault":"..."} line for each layout rule the screen breaks.
#include <string>

#include "frontend/screen_layout.h"

namespace frontend {

/// The layout and its faults as the dump writes them.
std::string screen_dump_text(const ScreenLayout& layout);

/// Writes the engine's current screen, with the ads of its simulated networks over it, to
/// `file`; "" on success, else why it could not.
std::string write_screen_dump(engine::Engine& engine, const std::string& file);

}  // namespace frontend
