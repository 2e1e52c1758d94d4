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

// Tells the main menu's back key that the privacy panel is up, however it came up. One panel
// stands over the menu at a time: a greeting that is up when the panel comes up by itself (its
// picture loaded) steps aside, and comes back when the panel is closed.
class PrivacyPanelOpen : public engine::Component {
  public:
    MainMenuScript* menu = nullptr;
    std::vector<engine::GameObject*> greetings;
    void when_shown() override {
        if (menu) menu->isPrivacyPolicy = true;
        for (engine::GameObject* g : greetings)
            if (g && g->active_self()) {
                g->set_active(false);
                set_aside_.push_back(g);
            }
    }
    void bring_back() {
        for (engine::GameObject* g : set_aside_) g->set_active(true);
        set_aside_.clear();
    }

  private:
    std::vector<engine::GameObject*> set_aside_;
};

struct ConsentBox {
    engine::GameObject* checked = nullptr;
    engine::GameObject* unchecked = nullptr;
    void show(bool consent) const {
        checked->set_active(consent);
        unchecked->set_active(!consent);
    }
};

engine::GameObject& picture_panel(engine::GameObject& root, const std::string& name, Rect r,
                                  bool follow_up = false) {
    // White, so that the picture shows untinted once it is set.
    engine::GameObject& p = ui::modal(root, name, r, ui::kWhite, follow_up);
    p.set_active(false);
    return p;
}

}  // namespace

engine::Button& add_privacy_button(engine::GameObject& root, const std::string& caption) {
    return ui::button(root, "Privacy", {20, 640, 200, 60}, caption, nullptr, ui::kButtonAlt);
}

engine::GameObject& add_privacy_panels(engine::GameObject& root, const content::PrivacyTexts& words,
                                       MainMenuScript& menu, engine::Button& open_button,
                                       std::vector<engine::GameObject*> greetings) {
    auto& consent = root.add_component<AdsConsentFirstController>();
    auto& text = root.add_component<Privacy_PolicyUIText>();
    auto& pictures = root.add_component<InitializePanels>();

    engine::GameObject& privacy = picture_panel(root, "PrivacyPanel", {140, 20, 1000, 590});
    auto& open = privacy.add_component<PrivacyPanelOpen>();
    open.menu = &menu;
    open.greetings = std::move(greetings);
    engine::Text& body = ui::label(privacy, "PrivacyText", {60, 110, 880, 310}, "", 20, ui::kDark);
    body.align = engine::Text::Align::Left;
    text.privacyUI = {&body};

    engine::GameObject& withdraw = picture_panel(root, "WithdrawPanel", {290, 160, 700, 400}, true);
    auto box = std::make_shared<ConsentBox>();
    box->checked = &ui::button(
                        privacy, "ConsentChecked", {60, 498, 560, 56}, words.agreed,
                        [&withdraw] { withdraw.set_active(true); }, ui::kGlow)
                        .object();
    box->unchecked = &ui::button(
                          privacy, "ConsentUnchecked", {60, 498, 560, 56}, words.not_agreed,
                          [&consent, box] {
                              consent.On_consentokMainbutton();
                              box->show(true);
                          },
                          ui::kButtonAlt)
                          .object();
    box->show(engine::Prefs::get_int("ConsentAd", 0) != 0);
    ui::button(privacy, "Close", {700, 498, 240, 56}, words.close, [&menu, &privacy, &text, &open] {
        privacy.set_active(false);
        open.bring_back();
        menu.PrivacyPolicy();
        text.PrivacyEnd();
    });

    ui::button(withdraw, "Withdraw", {60, 300, 260, 70}, words.withdraw,
               [&consent, &withdraw, box] {
                   consent.On_withdraw();
                   box->show(false);
                   withdraw.set_active(false);
               });
    ui::button(
        withdraw, "Keep", {380, 300, 260, 70}, words.keep,
        [&withdraw] { withdraw.set_active(false); }, ui::kButtonAlt);

    open_button.add_listener([&menu, &privacy, &text] {
        if (menu.panel_shown()) return;  // one panel over the menu at a time
        privacy.set_active(true);
        text.OnPrivacyClick();
    });

    pictures.PrivacyPanel = &privacy;
    pictures.WithdrawPanel = &withdraw;
    return privacy;
}

}  // namespace app::scenes
