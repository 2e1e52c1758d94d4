/*
 * Collects a dialog's texts and link, then hands them to the popup plug-in as one request when
 * init runs. SetUrlString therefore has to come before init for the link to be part of that
 * request.
 */
#include "game/shell/native_dialog.h"

#include <utility>

#include "platform/engine/runtime.h"
#include "platform/native_popup.h"
#include "platform/services.h"

NativeDialog::NativeDialog(std::string title, std::string message)
    : title(std::move(title)), message(std::move(message)) {}

NativeDialog::NativeDialog(std::string title, std::string message, std::string yesButtonText,
                           std::string noButtonText)
    : title(std::move(title)),
      message(std::move(message)),
      yesButton(std::move(yesButtonText)),
      noButton(std::move(noButtonText)) {}

void NativeDialog::SetUrlString(std::string url) {
    urlString = std::move(url);
}

void NativeDialog::init() {
    // The plug-in is looked up at each call; when there is none, the caller gets no error, only
    // the log line.
    platform::NativePopup* plugin = engine::current_services().native_popup;
    if (!plugin) {
        engine::Debug::Log("no native popup plug-in: the dialog \"" + title + "\" is not shown");
        return;
    }
    plugin->show_dialog({title, message, yesButton, noButton, urlString});
}
