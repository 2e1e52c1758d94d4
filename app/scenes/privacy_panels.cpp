// The privacy panel comes up by itself once its picture has loaded; while it is
// up the back key closes it. Its check box shows the stored consent: checking
// it stores consent, unchecking it asks on the withdraw panel first, and a
// withdraw brings the consent page back at the next start.
#include "app/scenes/privacy_panels.h"

#include "app/scenes/ui_kit.h"
#include "consent/ads_consent_first_controller.h"
#include "consent/initialize_panels.h"
#include "consent/privacy_policy_ui_text.h"
#include "game/shell/main_menu_script.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"

namespace app::scenes {

using ui::Rect;

namespace {

// Tells the main menu's back key that the privacy panel is up, however it came up.
class PrivacyPanelOpen : public engine::Component {
  public:
    MainMenuScript* menu = nullptr;
    void when_shown() override {
        if (menu) menu->isPrivacyPolicy = true;
    }
};

struct ConsentBox {
    engine::GameObject* checked = nullptr;
    engine::GameObject* unchecked = nullptr;
    void show(bool consent) const {
        checked->set_active(consent);
        unchecked->set_active(!consent);
    }
};

engine::GameObject& picture_panel(engine::GameObject& root, const std::string& name, Rect r) {
    // White, so that the picture shows untinted once it is set.
    engine::GameObject& p = ui::panel(root, name, r, ui::kWhite);
    p.set_active(false);
    return p;
}

}  // namespace

engine::GameObject& add_privacy_panels(engine::GameObject& root, MainMenuScript& menu) {
    auto& consent = root.add_component<AdsConsentFirstController>();
    auto& text = root.add_component<Privacy_PolicyUIText>();
    auto& pictures = root.add_component<InitializePanels>();

    engine::GameObject& privacy = picture_panel(root, "PrivacyPanel", {140, 40, 1000, 640});
    privacy.add_component<PrivacyPanelOpen>().menu = &menu;
    engine::Text& body = ui::label(privacy, "PrivacyText", {60, 120, 880, 330}, "", 20, ui::kDark);
    body.align = engine::Text::Align::Left;
    text.privacyUI = {&body};

    engine::GameObject& withdraw = picture_panel(root, "WithdrawPanel", {290, 160, 700, 400});
    auto box = std::make_shared<ConsentBox>();
    box->checked = &ui::button(
                        privacy, "ConsentChecked", {60, 498, 560, 56},
                        "[x] I agree to the use of my data for ads",
                        [&withdraw] { withdraw.set_active(true); }, ui::kGlow)
                        .object();
    box->unchecked = &ui::button(
                          privacy, "ConsentUnchecked", {60, 498, 560, 56},
                          "[ ] I agree to the use of my data for ads",
                          [&consent, box] {
                              consent.On_consentokMainbutton();
                              box->show(true);
                          },
                          ui::kButtonAlt)
                          .object();
    box->show(engine::Prefs::get_int("ConsentAd", 0) != 0);
    ui::button(privacy, "Close", {700, 560, 240, 60}, "Close", [&menu, &privacy, &text] {
        privacy.set_active(false);
        menu.PrivacyPolicy();
        text.PrivacyEnd();
    });

    ui::button(withdraw, "Withdraw", {60, 300, 260, 70}, "Withdraw", [&consent, &withdraw, box] {
        consent.On_withdraw();
        box->show(false);
        withdraw.set_active(false);
    });
    ui::button(
        withdraw, "Keep", {380, 300, 260, 70}, "Keep", [&withdraw] { withdraw.set_active(false); },
        ui::kButtonAlt);

    ui::button(
        root, "Privacy", {20, 640, 200, 60}, "Privacy",
        [&menu, &privacy, &text] {
            if (menu.panel_shown()) return;  // one panel over the menu at a time
            privacy.set_active(true);
            text.OnPrivacyClick();
        },
        ui::kButtonAlt);

    pictures.PrivacyPanel = &privacy;
    pictures.WithdrawPanel = &withdraw;
    return privacy;
}

}  // namespace app::scenes
