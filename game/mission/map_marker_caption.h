#pragma once
// The map marker's second line, kept true to the leg being driven. The mission only hides the
// marker's first line (the pick-up stop) once the passengers board; the second line reads as the
// stop after that while the pick-up is ahead, as the next stop from the pick-up on, and goes once
// the bus stands at the drop-off stop.
#include <string>

#include "platform/engine/component.h"

namespace engine {
class Text;
}
class Gameplay;

/// Sits on the map marker (`GameObj::Map_Marker`) and reads the running mission's registry.
class MapMarkerCaption : public engine::Component {
  public:
    /// The marker's second line.
    engine::Text* caption = nullptr;
    /// The mission whose level the marker follows.
    const Gameplay* mission = nullptr;
    /// The second line while the pick-up stop is still ahead.
    std::string after_pick_up = "Then: drop-off stop";
    /// The second line from the pick-up until the bus stands in the drop-off bay.
    std::string to_drop_off = "Next: drop-off stop";

    /// Sets the line from the state of the marker's first line and of the level's drop-off stop.
    void every_frame() override;
};
