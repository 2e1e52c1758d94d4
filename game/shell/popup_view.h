#pragma once
// The new-game popup of the start-up scene: it opens the native dialog that
// invites the player to install another of the maker's games, hears its
// answer, and chains on to the next start-up ad (the full-screen house ad, the
// splash interstitial or the native ad panel). While the dialog or the house
// ad is up the splash's time scale stays 0; the dialog's answer gives it back.
//
// The start-up controller opens the dialog only while a popup view listens to
// the plug-in (can_open_dialog): without one nobody would give the time back
// and the splash would never leave.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

/// One in the splash scene, on an object of its own that stays shown.
class PopupView : public engine::Component {
  public:
    /// The popup view that started last.
    static inline PopupView* PopupView_ins = nullptr;

    std::string type_name() const override { return "PopupView"; }
    void before_first_frame() override;
    /// Subscribes OnDialogPopupComplete to the plug-in's dialog-complete event.
    void when_shown() override;
    /// Unsubscribes it.
    void when_hidden() override;
    void when_destroyed() override;

    /// Opens the new-game dialog for the promoted game of the configuration.
    void OnDialogPopUp();
    /// The dialog closed with `state`: 0 confirm, 2 cancel; other states are ignored.
    void OnDialogPopupComplete(int state);
    /// The full-screen house ad with the time scale at 0. Neither this nor FullScreenAd needs
    /// a popup view, so the start-up's own house ad comes up whether or not one has started.
    static void HomeAd();
    /// Records "ADShow fullscreen" and loads the full-screen house ad scene additively.
    static void FullScreenAd();
    /// The next start-up ad after the dialog.
    void cross();
    /// cross, 2 s from now.
    void crossShow();
    /// Opens the promoted game's store entry.
    void OnImageClick();
    /// Lets the ad layer bring-up run again and gives the time back.
    void OnCrossClick();

    /// A popup view is listening, a plug-in can show the dialog and the configuration names a
    /// game to promote.
    static bool can_open_dialog();

  private:
    bool listening_ = false;

    static inline engine::RunStateReset reset_{[] { PopupView_ins = nullptr; }};
};
