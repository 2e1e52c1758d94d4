#pragma once
// The main menu's privacy side: the privacy-policy panel with the privacy text
// and the consent check box, the withdraw-consent panel, and the button that
// opens the privacy panel again.
#include <string>
#include <vector>

#include "app/content/panel_texts.h"
#include "platform/engine/game_object.h"

class MainMenuScript;
namespace engine {
class Button;
}

namespace app::scenes {

/// Adds the button that opens the privacy panel again: before the menu's panels, so that their
/// backdrops cover it.
engine::Button& add_privacy_button(engine::GameObject& root, const std::string& caption);
/// Adds the privacy and withdraw panels, the consent check box and the withdraw action under
/// the main menu's `root`; returns the privacy panel (MainMenuScript's `privacyPolicyPanel`).
/// Those of `greetings` that are up when the privacy panel comes up step aside until it closes.
engine::GameObject& add_privacy_panels(engine::GameObject& root, const content::PrivacyTexts& words,
                                       MainMenuScript& menu, engine::Button& open_button,
                                       std::vector<engine::GameObject*> greetings);

}  // namespace app::scenes
