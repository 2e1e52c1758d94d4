#include "game/shell/func.h"

#include "ads/mediation/ad_calling_helper.h"
#include "ads/mediation/screen_ad_entry_points.h"
#include "game/shell/progress_keys.h"
#include "platform/engine/runtime.h"

namespace {
constexpr const char* kMainMenuScene = "Main_Menu";
constexpr const char* kGameplayScene = "Gameplay";
constexpr const char* kLevelSelectionScene = "Level_Selection";
}  // namespace

void Func::before_first_frame() {
    engine::AudioListener::set_pause(false);
    engine::Time::set_time_scale(1);
}

void Func::pause() {
    engine::Time::set_time_scale(0);
    engine::AudioListener::set_pause(true);
    AdCalling::showAd("selection");
}

void Func::Resume() {
    engine::Time::set_time_scale(1);
    engine::AudioListener::set_pause(false);
    AdCallingHelper::HideBigBanner();
    SmartBannerSeam::request_smart_banner();
}

// The loads below take effect at the end of the frame, so the banner call after them still runs.
void Func::Main_Menu_Scene() {
    engine::SceneManager::load(kMainMenuScene);
    AdCallingHelper::HideBigBanner();
}

void Func::Restart() {
    engine::SceneManager::load(kGameplayScene);
    AdCallingHelper::HideBigBanner();
}

void Func::Next_Mission() {
    // No bound: the mission scene must have a level for every index it is started with.
    int next =
        progress_keys::wrapping_add(engine::Prefs::get_int(progress_keys::kSelectedLevel, 0), 1);
    engine::Prefs::set_int(progress_keys::kSelectedLevel, next);
    engine::SceneManager::load(kGameplayScene);
    AdCallingHelper::HideBigBanner();
}

void Func::Gameplay_Scene() {
    engine::SceneManager::load(kGameplayScene);
}

void Func::Level_Selection() {
    engine::SceneManager::load(kLevelSelectionScene);
}

void Func::Level_Selection_Scene() {
    engine::SceneManager::load(kLevelSelectionScene);
}

void Func::Exit() {
    engine::Application::quit();
}

void Func::Go_Vehicle_Selection() {}
