#include "game/shell/main_menu_script.h"

#include "ads/mediation/ad_calling_helper.h"
#include "ads/mediation/screen_ad_entry_points.h"
#include "ads/sdk/a_game_utils.h"
#include "game/shell/scene_refs.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"

using shell::need;

void MainMenuScript::before_first_frame() {
    isLevelSelection = false;
    isExit = false;
}

namespace {

bool is_shown(const engine::GameObject* panel) {
    return panel && panel->active_in_hierarchy();
}

}  // namespace

engine::Button* MainMenuScript::top_panel_close() const {
    for (auto it = panelCloses.rbegin(); it != panelCloses.rend(); ++it)
        if (*it && (*it)->enabled() && is_shown(&(*it)->object())) return *it;
    return nullptr;
}

bool MainMenuScript::panel_shown() const {
    for (const engine::GameObject* p :
         {settingsPanel, exitPanel, privacyPolicyPanel, WatchVideo, eXITpenal})
        if (is_shown(p)) return true;
    return top_panel_close() != nullptr;
}

void MainMenuScript::every_frame() {
    if (!input().get_key_down(engine::Key::Escape)) return;
    // A panel over the menu closes first, the way its own button closes it (a greeting pays
    // its prize, the rate-us panel says later), rather than the exit dialog coming on top.
    // The button's tap lock (the native ad's) does not hold: a key is no tap beside the ad.
    if (engine::Button* close = top_panel_close()) {
        close->click();
        return;
    }
    // The exit button's dialog has no flag of its own; back answers it as its No does, rather
    // than stacking the back key's own exit dialog on top of it.
    if (eXITpenal && eXITpenal->active_self()) {
        no();
        return;
    }
    // Exactly one step back per press; any other flag combination ignores the key.
    if (isLevelSelection && !isExit && !isPrivacyPolicy) {
        // The level panel itself is closed by the scene's own wiring.
        isLevelSelection = false;
    } else if (!isLevelSelection && isExit && !isPrivacyPolicy) {
        isExit = false;
        need(exitPanel, "MainMenuScript.exitPanel").set_active(false);
    } else if (!isLevelSelection && !isExit && !isPrivacyPolicy) {
        // Unlike the exit button, the back key asks for no interstitial.
        isExit = true;
        need(exitPanel, "MainMenuScript.exitPanel").set_active(true);
    } else if (!isLevelSelection && !isExit && isPrivacyPolicy) {
        isPrivacyPolicy = false;
        need(privacyPolicyPanel, "MainMenuScript.privacyPolicyPanel").set_active(false);
    }
}

void MainMenuScript::click() {
    need(MusicButton, "MainMenuScript.MusicButton").play();
}

void MainMenuScript::Play() {
    isLevelSelection = true;
    click();
}

void MainMenuScript::MoreApps() {
    AGameUtils::moreAppsLink();
    click();
}

void MainMenuScript::RateUs() {
    AGameUtils::rateUsLink();
    click();
}

void MainMenuScript::PrivacyPolicy() {
    isPrivacyPolicy = false;
}

void MainMenuScript::SettingPenal() {
    if (panel_shown()) return;
    need(settingsPanel, "MainMenuScript.settingsPanel").set_active(true);
}

void MainMenuScript::Ok() {
    need(settingsPanel, "MainMenuScript.settingsPanel").set_active(false);
    AdCallingHelper::HideBigBanner();
}

void MainMenuScript::shop() {
    if (panel_shown()) return;
    need(WatchVideo, "MainMenuScript.WatchVideo").set_active(true);
}

void MainMenuScript::No() {
    need(WatchVideo, "MainMenuScript.WatchVideo").set_active(false);
}

void MainMenuScript::exit() {
    // The exit button stays in reach below the back key's dialog; one exit dialog at a time.
    if (exitPanel && exitPanel->active_self()) {
        isExit = false;
        exitPanel->set_active(false);
    }
    if (panel_shown()) return;
    need(eXITpenal, "MainMenuScript.eXITpenal").set_active(true);
    AdCalling::showAd("exit");
}

void MainMenuScript::no() {
    need(eXITpenal, "MainMenuScript.eXITpenal").set_active(false);
    AdCallingHelper::HideBigBanner();
    BannerSeam::Load_Banner_Ad();
}

void MainMenuScript::YesExit() {
    // Quitting only asks the platform; the click still plays in this frame.
    engine::Application::quit();
    click();
}

void MainMenuScript::EnableMenu(engine::GameObject* menu) {
    engine::GameObject& m = need(menu, "MainMenuScript.EnableMenu menu");
    if (!m.active_self()) {
        m.set_active(true);
    } else {
        m.set_active(false);
        engine::Debug::Log("false");
    }
}

void MainMenuScript::RewardedVideo() {}
