#pragma once
// Where a stop's name ("PICK UP", "DROP OFF") is written: on the platform
// beside its bay, towards the kerb, so a bus parked in the bay never covers it.
#include "frontend/world_item.h"
#include "frontend/world_view.h"

namespace frontend {

/// From a bay's side to the middle of its name, world units: the name's half width at the
/// default zoom and a little room.
inline constexpr float kBayLabelGap = 4.3f;

/// The canvas point the name of `bay` is centred on.
inline CanvasPoint bay_label_at(const WorldItem& bay, const WorldView& view) {
    return view.to_canvas(bay.pos + engine::rotate_yaw({bay.hw + kBayLabelGap, 0, 0}, bay.yaw));
}

}  // namespace frontend
