#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

/// The back key on a screen whose controller has no back-key handling of its own: a press does
/// exactly what one of the screen's buttons does, so the key and the button can never drift
/// apart.
///
/// While any of `blockers` is shown the key does nothing (a loading screen, a result panel).
/// Otherwise the first of `buttons` that is shown and enabled is clicked, also while it takes
/// no taps (the native ad panel's button lock); when there is none, the key does nothing.
class BackKey : public engine::Component {
  public:
    /// Screens on which the back key is ignored while they are shown.
    std::vector<engine::GameObject*> blockers;
    /// The buttons the key stands for, most specific first (a pause panel's Resume before the
    /// Pause button that stays visible under it).
    std::vector<engine::Button*> buttons;

    /// Clicks the button the back key stands for, in the frame the key goes down.
    void every_frame() override;
};
