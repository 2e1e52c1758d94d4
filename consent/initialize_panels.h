#pragma once
// Puts the shipped privacy-policy and withdraw-consent pictures on the main
// menu's two panels. The privacy panel comes up by itself once its picture
// is there; the withdraw panel only gets its picture and waits to be opened.
#include <string>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

/// Loads the pictures of the privacy and withdraw panels.
class InitializePanels : public engine::Component {
  public:
    /// Privacy-policy panel (carries an Image).
    engine::GameObject* PrivacyPanel = nullptr;
    /// Withdraw-consent panel (carries an Image).
    engine::GameObject* WithdrawPanel = nullptr;
    /// Location of the privacy picture.
    std::string imagePath1;
    /// Location of the withdraw picture.
    std::string imagePath2;

    /// Starts both picture loads, privacy first; logs each location.
    void when_created() override;

  private:
    engine::Routine load_picture(engine::GameObject* panel, std::string location, bool show);
};
