#pragma once
// The bus's speedometer, above the steering buttons: a ring that fills clockwise
// from the top as the bus goes faster, and the speed in km/h inside it. It keeps
// clear of the bus (the middle of the lower third), the banner under the bottom
// middle, the pedals and the band the arrow to the next stop moves in.
#include "frontend/painter.h"

namespace frontend {

/// Where the dial stands and how big it is (canvas units).
inline constexpr CanvasPoint kSpeedometerCentre{175, 500};
inline constexpr float kSpeedometerRadius = 46;

/// A speed in units (metres) per second as the dial shows it, whole km/h, never negative.
int speed_kmh(float metres_per_second);

/// Draws the dial for `speed` of a bus whose top speed is `max_speed` (both units/s).
void draw_speedometer(Painter& p, float speed, float max_speed);

}  // namespace frontend
