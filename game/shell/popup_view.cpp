/*
 * Puts up the native new-game dialog and carries on with the ad steps that follow its answer.
 * While the view is shown it listens to the popup plug-in; OnDialogPopUp builds the dialog from
 * the AdIDs texts, and the answer comes back through OnDialogPopupComplete. That hides the
 * start-up panels, lets time run and schedules cross, which chooses between the full-screen house
 * ad and the start-up ads of Orveclocal.
 */
#include "game/shell/popup_view.h"

#include "ads/mediation/ad_layer_seams.h"
#include "ads/mediation/house_ad_queries.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/ads_start.h"
#include "ads/sdk/analytics_event.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/startup/orveclocal.h"
#include "game/shell/native_dialog.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/native_popup.h"
#include "platform/services.h"

using ZebAdSdk::AdIDs;
using ZebAdSdk::OrvexAds;

namespace {

constexpr int kFullScreenHouseAdIndex = 3;

void hide(engine::GameObject* object) {
    if (object) object->set_active(false);
}

}  // namespace

void PopupView::before_first_frame() {
    PopupView_ins = this;
    engine::Debug::Log("Native Start");
}

void PopupView::when_shown() {
    engine::Debug::Log("Native Enabled");
    // The callback captures this, so the subscription must not outlive the view; the same pointer
    // is the key when_hidden uses to remove it.
    platform::NativePopup::subscribe_dialog_complete(
        this, [this](int state) { OnDialogPopupComplete(state); });
    listening_ = true;
}

void PopupView::when_hidden() {
    if (!listening_) return;
    platform::NativePopup::unsubscribe_dialog_complete(this);
    listening_ = false;
}

void PopupView::when_destroyed() {
    if (PopupView_ins == this) PopupView_ins = nullptr;
}

bool PopupView::can_open_dialog() {
    // Without a listening view the answer would not reach OnDialogPopupComplete, the step that
    // hides the panels and restarts time.
    if (!PopupView_ins || !PopupView_ins->listening_) return false;
    if (!engine::current_services().native_popup) return false;
    if (AdIDs::NativeURL.value_or("").empty()) {
        engine::Debug::Log("no game to promote: the new-game dialog is passed over");
        return false;
    }
    return true;
}

void PopupView::OnDialogPopUp() {
    AdLayerSeams::note("PopupView.OnDialogPopUp");
    const std::string title = AdIDs::NativeTitle.value_or("");
    // The space is added even when a text is unset: "Try" and "Bus" give "Try Bus", while two
    // unset texts give a single space.
    const std::string message =
        AdIDs::NativeBodyText.value_or("") + " " + AdIDs::NativeGameName.value_or("");
    NativeDialog dialog(title, message);
    // The store's web page: the confirm button leaves the game for a browser, not the store app.
    dialog.SetUrlString(ZebAdSdk::store_page_url(
        services().settings.store_web_host, "/store/apps/details", AdIDs::NativeURL.value_or("")));
    dialog.init();
}

void PopupView::OnDialogPopupComplete(int state) {
    // Confirm and cancel both continue to cross; any other state is ignored and leaves panels and
    // time scale untouched.
    if (state != platform::NativePopup::kConfirm && state != platform::NativePopup::kCancel) return;
    engine::Debug::Log(state == platform::NativePopup::kConfirm ? "OK button pressed"
                                                                : "Cancel button pressed");
    if (Orveclocal* controller = Orveclocal::Orveclocal_ins) {
        hide(controller->NativePopup);
        hide(controller->panelhomead);
    }
    engine::Time::set_time_scale(1);
    invoke(&PopupView::cross, 1);
}

void PopupView::HomeAd() {
    AdLayerSeams::note("PopupView.HomeAd");
    FullScreenAd();
    engine::Debug::Log(" homead true");
    engine::Time::set_time_scale(0);
}

void PopupView::FullScreenAd() {
    AdLayerSeams::note("PopupView.FullScreenAd");
    ZebAdSdk::record_analytics_event("ADShow fullscreen");
    // The ad scene is loaded beside the running one, not in its place, so callers can still stop
    // time afterwards.
    engine::SceneManager::load_additive(kFullScreenHouseAdIndex);
}

void PopupView::cross() {
    AdLayerSeams::note("PopupView.cross");
    if (OrvexAds::AD_FullScreenHomeFlag && FullScreenHouseAdSeam::is_firstAvailable()) {
        engine::Time::set_time_scale(1);
        Orveclocal::admanagercreated = false;
        FullScreenHouseAdSeam::set_isLoadingScene();
        FullScreenAd();
        // Time is left at 0 behind the house ad, so something must set it back to 1 later, as
        // OnCrossClick does.
        engine::Time::set_time_scale(0);
        return;
    }
    engine::Time::set_time_scale(1);
    Orveclocal* controller = Orveclocal::Orveclocal_ins;
    if (!controller) return;  // the splash has gone: no start-up ad is left to try
    if (!OrvexAds::AD_DisableStartApp) {
        controller->ShowStartApp();
    } else {
        Orveclocal::ShowstartAppFlag = "no";
        controller->laodfbantivead();
    }
}

void PopupView::crossShow() {
    invoke(&PopupView::cross, 2);
}

void PopupView::OnImageClick() {
    // The market scheme hands the game's id to the store app, whereas the dialog's link leads to
    // the store's web page.
    engine::Application::open_url("market://details?id=" + AdIDs::NativeURL.value_or(""));
}

void PopupView::OnCrossClick() {
    Orveclocal::fourthcheck = true;
    engine::Time::set_time_scale(1);
}
