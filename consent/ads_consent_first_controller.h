#pragma once
// The ad-consent controller. On the first screen it shows the consent page
// (unticked, or ticked after the tick box) and records the player's OK; once
// consent is stored, later starts leave the first screen on its first frame.
// On the main menu the same class serves the consent check box and its
// withdraw action. Each place wires only the buttons and pages it has.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace engine {
class GameObject;
}

/// Consent pages and the consent switch of the main menu.
class AdsConsentFirstController : public engine::Component {
  public:
    /// The page with the box unticked (carries an Image); may be unset where there is none.
    engine::GameObject* consentad_untickpanel = nullptr;
    /// The page with the box ticked (carries an Image); may be unset where there is none.
    engine::GameObject* consenttad_tickpanel = nullptr;
    /// Location of the unticked page's picture.
    std::string imagePath1;
    /// Location of the ticked page's picture.
    std::string imagePath2;

    /// Whether the first-start test has run in this run (0 = not yet).
    static inline int firstcount = 0;

    /// The first-start test, then the loads of both page pictures.
    void before_first_frame() override;

    /// Shows the ticked page in place of the unticked one.
    void On_tickbutton();
    /// Shows the unticked page in place of the ticked one.
    void On_Untickbutton();
    /// First-run OK: stores "ConsentAd" = 1 and loads the start-up scene.
    void On_consentokbutton();
    /// Main-menu check: stores "ConsentAd" = 1 and records "Main Menu Consent Check".
    void On_consentokMainbutton();
    /// Main-menu uncheck: stores "ConsentAd" = 0 and records "Main Menu Consent UnCheck".
    void On_withdraw();

  private:
    /// Stores the player's choice and tells every ad network client at once.
    void store_consent(int consent_ad);
    engine::Routine load_page(engine::GameObject* page, std::string location, bool unticked);

    static inline engine::RunStateReset reset_{[] { firstcount = 0; }};
};
