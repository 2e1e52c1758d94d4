/*
 * Runs the ad steps a screen needs when it starts, and restores its banner when a house ad closes.
 * Each start subscribes to the shared close event, restores normal time, picks an identifier set
 * and then makes the screen's requests. The hooks share `mainmenufirst`, which separates the first
 * menu entry of a run from a return to the menu. Hiding a hook ends its subscription.
 */
#include "ads/mediation/placement_hooks.h"

#include "ads/mediation/ad_calling_helper.h"
#include "ads/mediation/ad_network_registry.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/house_ad_queries.h"
#include "ads/mediation/native_panel_seam.h"
#include "ads/mediation/screen_visit.h"
#include "platform/engine/runtime.h"

namespace {

constexpr int kMenuIds = 0;
constexpr int kGameplayPanelIds = 2;

AdsMainManagerController* controller() {
    return AdsMainManagerController::instance;
}

void hide_banners_twice() {
    if (AdsMainManagerController* c = controller()) {
        c->hide_Banner();
        c->hide_Banner();
    }
}

// A native ad standing in for the banner keeps its place after a house ad.
void load_banner_unless_native() {
    AdsMainManagerController* c = controller();
    if (c && !c->is_nativebanercheck) c->Load_Banner_Ad();
}

}  // namespace

void PlacementHook::subscribe_crossbtn() {
    // The hook's address is the key that `when_hidden` uses to unsubscribe. The handler captures
    // the same pointer, so it must not stay subscribed after the hook is gone.
    AdsMainManagerController::crossbtn.subscribe(
        this, [this](const void* sender, const AdEventArgs& args) {
            OnCrossBtn_loadBanner(sender, args);
        });
}

void PlacementHook::ask_once_per_visit(const char* placement, long& asked_in) {
    const long visit = ScreenVisit::current();
    if (visit == asked_in) return;
    // Recorded before the request, so a nested call in the same visit stops at the test above.
    // With visit 3 and a record of 2 the ad is asked for and 3 is stored; a rebuilt scene then
    // finds 3 equal to 3 and returns.
    asked_in = visit;
    AdCalling::showAd(placement);
}

void PlacementHook::when_hidden() {
    AdsMainManagerController::crossbtn.unsubscribe(this);
}

void MainMenuPrefab::before_first_frame() {
    NativePanelSeam::set_native_Start();
    FullScreenHouseAdSeam::clear_isLoadingScene();
    AdCallingHelper::HideBigBanner();
    hide_banners_twice();
    subscribe_crossbtn();
    engine::Time::set_time_scale(1);
    // The first menu entry of a run skips the identifier choice, the AdMob banner reset and the
    // "selection" request. Starting the level or gameplay screen also clears the flag, so a menu
    // reached after either counts as a return.
    if (!mainmenufirst) {
        AdNetworkRegistry::fb_interstitial_ids().set_fb_idSelector(kMenuIds);
        AdNetworkRegistry::admob_screen().hidebanner();
        AdNetworkRegistry::admob_screen().clear_IsBigBannerShowing();
        ask_once_per_visit("selection", asked_in_);
    }
    if (AdsMainManagerController* c = controller()) c->Load_Banner_Ad();
    mainmenufirst = false;
}

void MainMenuPrefab::OnCrossBtn_loadBanner(const void*, const AdEventArgs&) {
    load_banner_unless_native();
}

void LevelPlayerPrefab::before_first_frame() {
    AdNetworkRegistry::fb_interstitial_ids().set_fb_idSelector(kMenuIds);
    subscribe_crossbtn();
    engine::Time::set_time_scale(1);
    MainMenuPrefab::mainmenufirst = false;
    AdNetworkRegistry::admob_screen().clear_IsBigBannerShowing();
    ask_once_per_visit("gp", asked_in_);
}

void LevelPlayerPrefab::OnCrossBtn_loadBanner(const void*, const AdEventArgs&) {
    load_banner_unless_native();
}

void GameplayPrefab::before_first_frame() {
    subscribe_crossbtn();
    engine::Time::set_time_scale(1);
    MainMenuPrefab::mainmenufirst = false;
    AdNetworkRegistry::fb_interstitial_ids().set_fb_idSelector(kGameplayPanelIds);
    if (engine::Application::platform() == platform::RuntimePlatform::Android) {
        AdCallingHelper::HideBigBanner();
        hide_banners_twice();
        AdNetworkRegistry::admob_screen().request_smart_banner();
    }
}

void GameplayPrefab::OnCrossBtn_loadBanner(const void*, const AdEventArgs&) {
    // Without a controller the smart banner is still requested, unlike in
    // `load_banner_unless_native`, because it comes from the AdMob adapter.
    AdsMainManagerController* c = controller();
    if (!c || !c->is_nativebanercheck) AdNetworkRegistry::admob_screen().request_smart_banner();
}
