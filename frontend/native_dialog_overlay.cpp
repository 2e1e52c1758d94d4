/*
 * Lays out, draws and hit-tests a modal dialog on the canvas. Drawing and presses take the button
 * rectangles from the same two functions, so what is seen is what reacts. The popup itself holds
 * the dialog and receives the answer.
 */
#include "frontend/native_dialog_overlay.h"

namespace frontend {
namespace {

// Centred on the 1280 x 720 canvas: 290 units are left at each side, 200 above and below.
constexpr CanvasRect kCard{290, 200, 700, 320};
constexpr float kButtonWidth = 200;
constexpr float kButtonHeight = 64;
constexpr float kButtonMargin = 32;

constexpr SDL_Color kShade{0, 0, 0, 150};
constexpr SDL_Color kCardFace{250, 250, 250, 255};
constexpr SDL_Color kTitleText{20, 22, 28, 255};
constexpr SDL_Color kMessageText{70, 74, 84, 255};
constexpr SDL_Color kButtonFace{0, 121, 107, 255};
constexpr SDL_Color kButtonText{255, 255, 255, 255};

void draw_button(Painter& p, const CanvasRect& r, const std::string& text) {
    p.fill_rect(r, kButtonFace);
    p.draw_text(text, r, 24, TextAlign::Center, kButtonText, true, false);
}

}  // namespace

// Placed from the card's bottom right corner: x = 290 + 700 - 32 - 200 = 758, y = 200 + 320 - 32 -
// 64 = 424.
CanvasRect dialog_confirm_rect() {
    return {kCard.x + kCard.w - kButtonMargin - kButtonWidth,
            kCard.y + kCard.h - kButtonMargin - kButtonHeight, kButtonWidth, kButtonHeight};
}

CanvasRect dialog_cancel_rect() {
    const CanvasRect confirm = dialog_confirm_rect();
    return {confirm.x - kButtonMargin - kButtonWidth, confirm.y, kButtonWidth, kButtonHeight};
}

host::DesktopNativePopup* desktop_popup(platform::NativePopup* popup) {
    return dynamic_cast<host::DesktopNativePopup*>(popup);
}

void draw_native_dialog(Painter& p, const host::DesktopNativePopup& popup) {
    const platform::NativePopup::Dialog* dialog = popup.shown();
    if (!dialog) return;
    p.fill_rect({0, 0, kCanvasWidth, kCanvasHeight}, kShade);
    p.fill_rect(kCard, kCardFace);
    const float left = kCard.x + kButtonMargin;
    const float width = kCard.w - 2 * kButtonMargin;
    // Texts come from the configuration: the message wraps and what does not fit is cut off.
    p.draw_text(dialog->title, {left, kCard.y + 24, width, 56}, 32, TextAlign::Left, kTitleText,
                true, false);
    // The box ends at y = 200 + 88 + 120 = 408, 16 units above the buttons.
    p.draw_text(dialog->message, {left, kCard.y + 88, width, 120}, 24, TextAlign::Left,
                kMessageText);
    draw_button(p, dialog_cancel_rect(), dialog->cancel_text);
    draw_button(p, dialog_confirm_rect(), dialog->confirm_text);
}

bool press_native_dialog(host::DesktopNativePopup& popup, float x, float y) {
    if (!popup.shown()) return false;
    if (dialog_confirm_rect().contains(x, y))
        popup.answer(true);
    else if (dialog_cancel_rect().contains(x, y))
        popup.answer(false);
    // A press on the shade or the card is also consumed, though it leaves the dialog unanswered.
    return true;
}

}  // namespace frontend
