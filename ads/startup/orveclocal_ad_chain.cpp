// The ad layer bring-up and the start-up ad chain of the start-up controller:
// popup -> full-screen house ad -> splash interstitial -> native panel, each
// step skipped when its switch is off or its content is missing.
#include "ads/mediation/house_ad_queries.h"
#include "ads/mediation/native_panel_seam.h"
#include "ads/mediation/startup_ad_entry_points.h"
#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/analytics_event.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/startup/orveclocal.h"
#include "game/shell/popup_view.h"
#include "platform/engine/analytics_clients.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

using ZebAdSdk::AdIDs;
using ZebAdSdk::OrvexAds;

namespace {

const char* bool_text(bool value) {
    return value ? "True" : "False";
}

void set_shown(engine::GameObject* object, bool shown) {
    if (object) object->set_active(shown);
}

}  // namespace

// The exit timer and the document sequence both call this. `fourthcheck` is cleared before any
// work, so whichever comes second returns at once.
void Orveclocal::bring_up_ad_layer() {
    if (!fourthcheck) return;
    fourthcheck = false;
    // The app id is handed over before the SDK initialisation at the end of this method.
    FacebookSettingsSeam::set_first_app_id(AdIDs::FBAnalyticID.value_or(""));
    AGameUtils::initAnalytics();
    if (admanagerprefab) {
        instantiate(admanagerprefab, object().position(), {}, nullptr, "AdManager");
        AdManagerSeam::create();
    }
    CacheAds();
    // Has to be set before the chain runs, because FullAd passes over the house ad while this is
    // false. It is set even when there is no manager template.
    admanagercreated = true;
    set_shown(GifHandlerObj, true);
    if (NetConnected) play_start_up_ad_chain();

    if (engine::FacebookSdk::is_initialized()) {
        engine::FacebookSdk::activate_app();
    } else {
        // The callback captures nothing, so it does not depend on this controller still existing
        // when the initialisation completes.
        engine::FacebookSdk::init([] {
            engine::FacebookSdk::activate_app();
            engine::FacebookSdk::log_app_event("fb_mobile_level_achieved", 1);
        });
    }
    ZebAdSdk::record_analytics_event("Consent Check");
}

// Exactly one of the three branches runs. With the popup flag off and the house-ad flag on but no
// house ad available, the last branch is taken; if `AD_DisableStartApp` is false there,
// ShowStartApp runs now, FullAd 1 s later, and the native panel comes after that.
void Orveclocal::play_start_up_ad_chain() {
    if (OrvexAds::AD_NativePopupFlag && PopupView::can_open_dialog()) {
        if (Orveclocal_ins) set_shown(Orveclocal_ins->NativePopup, true);
        PopupView::PopupView_ins->OnDialogPopUp();
        engine::Debug::Log(" native true");
        // The popup's completion gives the time back.
        engine::Time::set_time_scale(0);
    } else if (OrvexAds::AD_FullScreenHomeFlag && FullScreenHouseAdSeam::is_firstAvailable()) {
        engine::Debug::Log("FULL HOME ADD =============================");
        engine::Time::set_time_scale(1);
        set_shown(panelhomead, false);
        // Marks the house ad as used: FullAd requires this flag, so a later pass through it goes
        // on to the native panel.
        admanagercreated = false;
        FullScreenHouseAdSeam::set_isLoadingScene();
        PopupView::FullScreenAd();
        // Stops `time`, and with it the latest-exit timer, until the time scale is raised again.
        engine::Time::set_time_scale(0);
    } else {
        engine::Debug::Log("startApp in else =============================");
        set_shown(panelhomead, false);
        engine::Time::set_time_scale(1);
        if (OrvexAds::AD_DisableStartApp) {
            engine::Debug::Log("fbnative =============================");
            ShowstartAppFlag = "no";
            // laodfbantivead sets this flag but does not test it, so the check here is what keeps
            // this branch from starting the panel a second time.
            if (!fbNativeCalled) {
                fbNativeCalled = true;
                laodfbantivead();
            }
        } else {
            engine::Debug::Log("startApp =============================");
            ShowStartApp();
        }
    }
}

void Orveclocal::CacheAds() {
    InterstitialCacheSeam::preload_every_network();
}

// With the 1 s delay in ShowStartApp added, FullAd follows 2.5 game seconds after this call.
void Orveclocal::ShowStartFun() {
    invoke(&Orveclocal::ShowStartApp, 1.5f);
}

void Orveclocal::ShowStartApp() {
    ShowstartAppFlag = "no";
    StartAppCalled = true;
    engine::Debug::Log("ShowStartApp FuctionCalled*****************");
    engine::Prefs::set_string("StartAppID", AdIDs::StartAppID.value_or(""));
    if (engine::Application::platform() == platform::RuntimePlatform::Android) {
        engine::Debug::Log("ShowStartApp*****************");
        // The switch is tested again because ShowStartFun gets here without passing the chain's
        // own test.
        if (!OrvexAds::AD_DisableStartApp) SplashAdSeam::Load_Splash_Ad();
    }
    engine::Debug::Log(std::string(bool_text(OrvexAds::AD_FullScreenHomeFlag)) +
                       "OrvexAds.AD_FullScreenHomeFlag==========================");
    engine::Debug::Log(std::string(bool_text(admanagercreated)) +
                       "Orveclocal.admanagercreated==========================");
    engine::Debug::Log(
        std::string(bool_text(FullScreenHouseAdSeam::is_firstAvailable())) +
        " FuLLInster_ImageSaver.instance.is_firstAvailable==========================");
    // Scheduled whatever happened above, so the chain goes on when no splash ad was requested.
    invoke(&Orveclocal::FullAd, 1);
}

void Orveclocal::FullAd() {
    if (OrvexAds::AD_FullScreenHomeFlag && admanagercreated &&
        FullScreenHouseAdSeam::is_firstAvailable()) {
        admanagercreated = false;
        FullScreenHouseAdSeam::set_isLoadingScene();
        engine::Debug::Log("HomeAd Called");
        PopupView::HomeAd();
    } else {
        invoke(&Orveclocal::laodfbantivead, 0);
    }
}

void Orveclocal::laodfbantivead() {
    fbNativeCalled = true;
    engine::Debug::Log("loading Native called . . . . . . . . .");
    NativePanelSeam::set_native_Start();
    set_shown(disclamerText, false);
    set_shown(fbnativemedium, true);
}
