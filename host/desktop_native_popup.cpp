/*
 * Keeps the open dialogs as a stack in which the newest is the one drawn and answered. Answering
 * takes that dialog off, opens its address through the device if it was confirmed and has one, and
 * then tells the subscribers the result.
 */
#include "host/desktop_native_popup.h"

#include <utility>

namespace host {

DesktopNativePopup::DesktopNativePopup(platform::Device& device, Observer observer)
    : device_(device), observer_(std::move(observer)) {}

void DesktopNativePopup::log(const std::string& line) const {
    if (observer_.log) observer_.log(line);
}

void DesktopNativePopup::show_dialog(const Dialog& dialog) {
    dialogs_.push_back(dialog);
    log("native dialog shown: \"" + dialog.title + "\" [" + dialog.confirm_text + "] [" +
        dialog.cancel_text + "]");
}

std::string DesktopNativePopup::answer(bool confirm) {
    if (dialogs_.empty()) return "no dialog is open";
    // Taken off the stack first: a subscriber may put the next dialog up while it is told.
    Dialog dialog = std::move(dialogs_.back());
    dialogs_.pop_back();
    log("native dialog answered: " + (confirm ? dialog.confirm_text : dialog.cancel_text));
    if (confirm) {
        if (dialog.url.empty()) {
            log("native dialog has no address to open");
        } else {
            if (observer_.opened) observer_.opened(dialog.url);
            device_.open_url(dialog.url);
        }
    }
    // Reported last, when the dialog is gone and its page already opened, so a subscriber that
    // shows another dialog here finds the stack consistent.
    raise_dialog_complete(confirm ? kConfirm : kCancel);
    return "";
}

}  // namespace host
