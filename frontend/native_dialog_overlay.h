#pragma once
// The native popup plug-in's dialog as a phone draws it: a shade over the
// whole game, a card with the title and the message, and its two buttons,
// cancel on the left and confirm on the right. While it is up it takes every
// press; the game under it sees none.
#include "frontend/painter.h"
#include "host/desktop_native_popup.h"

namespace frontend {

/// Where the buttons of the dialog are drawn.
CanvasRect dialog_confirm_rect();
CanvasRect dialog_cancel_rect();

/// The desktop plug-in behind `popup`, or nullptr (another plug-in, or none).
host::DesktopNativePopup* desktop_popup(platform::NativePopup* popup);

/// Draws the dialog on top of `popup`, if one is up, over what is drawn so far.
void draw_native_dialog(Painter& painter, const host::DesktopNativePopup& popup);
/// A press at canvas point (x, y): on a button it answers the dialog. True when the press
/// belonged to a dialog (one was up).
bool press_native_dialog(host::DesktopNativePopup& popup, float x, float y);

}  // namespace frontend
