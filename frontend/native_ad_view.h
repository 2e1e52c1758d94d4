#pragma once
// What the Audience Network library draws itself in a native ad panel: the
// ad's media and its icon, over the areas the panel registered, once the
// panel's ad has loaded and is on screen. The panel's texts, badge and
// call-to-action button are its own UI elements and are drawn with the rest.
#include "frontend/painter.h"
#include "frontend/ui_tree.h"

namespace frontend {

/// Draws the media or the icon when `node` is one of a showing native ad's areas.
void draw_native_ad_area(Painter& painter, const UiNode& node);

}  // namespace frontend
