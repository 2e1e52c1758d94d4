// "Consent": the first screen. Both pages are full-screen pictures; the tick
// box and the OK button are hit areas over the places the pictures draw them,
// so the buttons act even when a picture is missing. The tick box sits on the
// canvas itself (under the ticked page), the untick box and OK on the ticked
// page, so OK is only reachable once the box is ticked.
#include "app/scenes/scene_common.h"
#include "app/scenes/startup_scenes.h"
#include "app/scenes/ui_kit.h"
#include "consent/ads_consent_first_controller.h"
#include "consent/privacy_policy_ui_text.h"
#include "platform/engine/ui.h"

namespace app::scenes {

using ui::Rect;

namespace {

// Where the pictures draw the check box row, the OK button and the privacy text frame.
constexpr Rect kTickRow{130, 470, 1020, 80};
constexpr Rect kOkButton{540, 600, 200, 80};
constexpr Rect kPrivacyText{170, 262, 940, 180};

const engine::Color kClear{1, 1, 1, 0};

engine::GameObject& page(engine::GameObject& canvas, const std::string& name) {
    engine::GameObject& p = ui::group(canvas, name, {0, 0, 1280, 720});
    // Drawn only once its picture is set on it.
    p.add_component<engine::Image>().set_enabled(false);
    p.set_active(false);
    return p;
}

engine::Button& hit_area(engine::GameObject& parent, const std::string& name, Rect r,
                         std::function<void()> on_click) {
    engine::GameObject& o = ui::panel(parent, name, r, kClear);
    auto& b = o.add_component<engine::Button>();
    b.add_listener(std::move(on_click));
    return b;
}

engine::Text& privacy_label(engine::GameObject& page) {
    engine::Text& t = ui::label(page, "PrivacyText", kPrivacyText, "", 18, ui::kDark);
    t.align = engine::Text::Align::Left;
    return t;
}

}  // namespace

void build_consent(engine::Scene& scene) {
    add_game_id(scene);
    engine::GameObject& canvas = add_canvas(scene, "Consent");
    auto& consent = canvas.add_component<AdsConsentFirstController>();
    auto& privacy = canvas.add_component<Privacy_PolicyUIText>();

    ui::panel(canvas, "Background", {0, 0, 1280, 720}, {0.93f, 0.95f, 0.97f, 1});
    engine::GameObject& unticked = page(canvas, "consentad_untickpanel");
    hit_area(canvas, "Tick", kTickRow, [&consent] { consent.On_tickbutton(); });
    engine::GameObject& ticked = page(canvas, "consenttad_tickpanel");
    hit_area(ticked, "Untick", kTickRow, [&consent] { consent.On_Untickbutton(); });
    hit_area(ticked, "OK", kOkButton, [&consent] { consent.On_consentokbutton(); });

    consent.consentad_untickpanel = &unticked;
    consent.consenttad_tickpanel = &ticked;
    privacy.privacyUI = {&privacy_label(unticked), &privacy_label(ticked)};
}

}  // namespace app::scenes
