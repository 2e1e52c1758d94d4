/*
 * Hangs three audio sources under the bus and stores their addresses in one component; none starts
 * on show, and only the first two loop.
 */
#include "app/scenes/mission_sounds.h"

#include "app/scenes/scene_common.h"
#include "game/mission/bus_sounds.h"

namespace app::scenes {

void add_bus_sounds(engine::GameObject& bus) {
    auto& sounds = bus.add_component<BusSounds>();
    sounds.Engine = &add_sound(bus, "EngineSound", "engine", false, true);
    sounds.Indicator = &add_sound(bus, "Indicator", "indicator", false, true);
    sounds.Crash = &add_sound(bus, "CrashSound", "crash");
}

}  // namespace app::scenes
