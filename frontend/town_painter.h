#pragma once
// Draws the still town of a plan through a view: pavements and kerbs, asphalt
// with lane markings and zebra crossings, the stops' platforms, painted bays
// and shelters, buildings over their soft shadows, and trees.
#include "frontend/painter.h"
#include "frontend/svg_art.h"
#include "frontend/town_plan.h"

namespace frontend {

/// A drawing's texture for `w` x `h` canvas units, rasterised at that size: drawn
/// unscaled, a picture costs the software renderer a fraction of a scaled one.
SDL_Texture* art_texture(SvgArt& art, std::string_view name, float w, float h);

/// Draws `plan` through `view` onto the painter's current target, leaving out what
/// lies wholly outside `area` (canvas units of that target).
void paint_town(Painter& painter, SvgArt& art, const TownPlan& plan, const WorldView& view,
                const CanvasRect& area);

}  // namespace frontend
