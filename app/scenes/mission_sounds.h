#pragma once
// The sounds a drivable bus carries: its engine, its indicator and its crash.
#include "platform/engine/game_object.h"

namespace app::scenes {

/// Gives `bus` (which has its drive controller) the sources "EngineSound", "Indicator" and
/// "CrashSound" and the component that plays them.
void add_bus_sounds(engine::GameObject& bus);

}  // namespace app::scenes
