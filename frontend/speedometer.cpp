/*
 * Draws the dial in layers, backing disc, dim full track, lit arc and then text, so each later
 * layer stays visible.
 */
#include "frontend/speedometer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace frontend {

int speed_kmh(float metres_per_second) {
    // Rounding NaN or infinity to an integer has no defined result, so both read 0. Otherwise 10
    // m/s shows as 36, reversing included.
    if (!std::isfinite(metres_per_second)) return 0;
    return static_cast<int>(std::lround(std::abs(metres_per_second) * 3.6f));
}

void draw_speedometer(Painter& p, float speed, float max_speed) {
    const CanvasPoint c = kSpeedometerCentre;
    const float r = kSpeedometerRadius;
    p.fill_circle(c, r, {16, 22, 32, 190});
    p.fill_ring_arc(c, r - 4, r - 13, 1, {255, 255, 255, 46});
    // Without a positive top speed the arc stays empty. 12 of 15 gives 0.8, already amber.
    const float share = max_speed > 0 ? std::clamp(std::abs(speed) / max_speed, 0.0f, 1.0f) : 0;
    // Green while cruising, amber near the top speed.
    const SDL_Color lit = share < 0.8f ? SDL_Color{90, 220, 120, 255} : SDL_Color{250, 190, 60, 255};
    p.fill_ring_arc(c, r - 4, r - 13, share, lit);
    p.draw_text(std::to_string(speed_kmh(speed)), {c.x - 34, c.y - 21, 68, 30}, 26,
                TextAlign::Center, {255, 255, 255, 255}, true, false);
    p.draw_text("km/h", {c.x - 34, c.y + 8, 68, 18}, 13, TextAlign::Center,
                {210, 220, 230, 255}, false, false);
}

}  // namespace frontend
