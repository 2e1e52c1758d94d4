#pragma once
// One request to the native popup plug-in: the texts of a two-button dialog
// and the web page its confirm button opens.
#include <string>

/// A two-button dialog of the native popup plug-in; its answer comes through the plug-in's
/// dialog-complete event.
class NativeDialog {
  public:
    std::string title;
    std::string message;
    /// Text of the confirm button.
    std::string yesButton = "Ok";
    /// Text of the cancel button.
    std::string noButton = "Cancel";
    /// Opened as a web page when the confirm button is pressed.
    std::string urlString;

    /// Buttons "Ok" and "Cancel".
    NativeDialog(std::string title, std::string message);
    NativeDialog(std::string title, std::string message, std::string yesButtonText,
                 std::string noButtonText);

    void SetUrlString(std::string urlString);
    /// Asks the plug-in to put the dialog up. Without a plug-in it logs that and shows nothing.
    void init();
};
