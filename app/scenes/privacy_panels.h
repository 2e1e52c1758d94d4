#pragma once
// The main menu's privacy side: the privacy-policy panel with the privacy text
// and the consent check box, the withdraw-consent panel, and the button that
// opens the privacy panel again.
#include "platform/engine/game_object.h"

class MainMenuScript;

namespace app::scenes {

/// Adds the privacy and withdraw panels, the consent check box and the withdraw action under
/// the main menu's `root`; returns the privacy panel (MainMenuScript's `privacyPolicyPanel`).
engine::GameObject& add_privacy_panels(engine::GameObject& root, MainMenuScript& menu);

}  // namespace app::scenes
