#pragma once
// The phone's native popup plug-in: a two-button dialog drawn by the system
// over the game, and the web page its confirm button opens.
//
// What an implementation guarantees:
// - show_dialog returns at once; the dialog stays up until the player presses
//   one of its buttons, and the game goes on running under it.
// - A press opens the dialog's address as a web page when it was the confirm
//   button, then reports the result to every subscriber of the class-wide
//   dialog-complete event (kConfirm or kCancel), then disposes of the dialog.
//   The report comes on the game's main thread, between frames' steps, never
//   inside show_dialog.
// - Dialogs shown while one is up stack; a press answers the one on top.
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

class NativePopup {
  public:
    /// Result states of the dialog-complete event.
    static constexpr int kConfirm = 0;
    static constexpr int kCancel = 2;

    /// One two-button dialog.
    struct Dialog {
        std::string title;
        std::string message;
        std::string confirm_text;
        std::string cancel_text;
        /// Opened as a web page when the confirm button is pressed; empty: nothing opens.
        std::string url;
    };

    /// Receives the result state of a closed dialog.
    using CompleteHandler = std::function<void(int state)>;

    virtual ~NativePopup() = default;

    /// Puts `dialog` up.
    virtual void show_dialog(const Dialog& dialog) = 0;

    // ---------------------------------------------------- class-wide dialog-complete event

    /// Adds `handler` for `owner`; an owner subscribed twice is called twice.
    static void subscribe_dialog_complete(const void* owner, CompleteHandler handler);
    /// Removes the latest subscription of `owner`; nothing happens when it has none.
    static void unsubscribe_dialog_complete(const void* owner);
    /// How many subscriptions there are.
    static std::size_t dialog_complete_subscribers();

  protected:
    /// Calls every subscriber with `state`, as the subscriptions stood when it began: a
    /// handler may subscribe or unsubscribe while it runs.
    static void raise_dialog_complete(int state);
};

}  // namespace platform
