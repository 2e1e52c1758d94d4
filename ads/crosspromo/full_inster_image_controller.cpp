/*
 * Shows one full-screen house ad and then hands control back. The first frame hides the banners,
 * picks an image the preloader found usable and starts load, which draws it from the cache or else
 * from a new download. When there is nothing to draw, cannot_show takes the same path as the close
 * button. Closing and tapping both restart time, clear HomeadIsShowing, move the start-up chain on
 * by one step and unload the scene.
 */
#include "ads/crosspromo/full_inster_image_controller.h"

#include <random>

#include "ads/crosspromo/cross_promo_cache.h"
#include "ads/crosspromo/cross_promo_picture.h"
#include "ads/crosspromo/full_inster_image_saver.h"
#include "ads/mediation/ad_calling_helper.h"
#include "ads/mediation/ad_network_registry.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/native_panel_seam.h"
#include "ads/mediation/screen_ad_entry_points.h"
#include "ads/sdk/config_address.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "ads/startup/orveclocal.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui.h"
#include "platform/files.h"
#include "platform/web_transport.h"

using ZebAdSdk::OrvexAds;

void FullInster_ImageController::before_first_frame() {
    temp_addpackage.clear();
    AdmobScreenBanners& admob = AdNetworkRegistry::admob_screen();
    if (admob.IsBigBannerShowing()) admob.hide_Big_banner();
    HideBannerSeam::hide_Banner();

    // The launch flag is used up here: the house ad at launch is drawn at 0.8, and a later one at
    // full size unless the flag is set again.
    const float scale = isLoadingScene ? 0.8f : 1.0f;
    isLoadingScene = false;
    object().set_local_scale({scale, scale, scale});

    const FuLLInster_ImageSaver* saver = FuLLInster_ImageSaver::instance;
    const auto& list = OrvexAds::arlistfullinster;
    const auto usable = saver ? saver->usable_images() : std::vector<std::size_t>{};
    if (!saver || !saver->is_firstAvailable() || usable.empty()) {
        engine::Debug::Log("full-screen house ad has no cached picture to show");
        cannot_show();
        return;
    }
    // Until the preloader has gone through the list, only image 0 is taken; is_firstAvailable has
    // just vouched for it.
    pick_ = 0;
    if (saver->is_iterationdone()) {
        // The bounds are inclusive, and `usable` is not empty here, so size() - 1 cannot wrap.
        // With usable = {0, 2, 3} a draw of 1 picks list entry 2.
        std::uniform_int_distribution<std::size_t> any(0, usable.size() - 1);
        pick_ = usable[any(ZebAdSdk::UtilsZebSdk::random())];
    }
    url = list[pick_];
    temp_addpackage = OrvexAds::GetProductName(url).value_or("");
    start_routine(load());
}

engine::Routine FullInster_ImageController::load() {
    const auto cache_file = CrossPromoCache::fullinster_path(temp_addpackage);
    platform::Files& files = CrossPromoCache::files();
    if (cache_file && files.exists(*cache_file)) {
        // Raised before drawing and taken back if the bytes are refused, so a failed picture does
        // not keep the native panel waiting.
        HomeadIsShowing = true;
        if (draw(files.read(*cache_file).value_or(""))) co_return;
        HomeadIsShowing = false;
    } else {
        // Without a cache file name no request is made, and the house ad closes below.
        auto www = cache_file ? ZebAdSdk::ConfigAddress::get(url, platform::WebContent::Picture)
                              : nullptr;
        if (www) {
            co_await engine::WaitForRequest{www};
            if (www->error.empty()) {
                HomeadIsShowing = true;
                if (draw(www->body)) {
                    // Written only after draw accepted the bytes, so a wrong answer of the server
                    // does not get into the cache.
                    files.write(*cache_file, www->body);
                    co_return;
                }
                HomeadIsShowing = false;
            }
        }
    }
    engine::Debug::Log("this run");
    // A picture that fails here would fail every later house ad: it is no longer offered,
    // and a cached file that is no picture goes.
    if (FuLLInster_ImageSaver::instance) FuLLInster_ImageSaver::instance->drop_broken(pick_);
    cannot_show();
}

void FullInster_ImageController::cannot_show() {
    // Whoever opened the house ad stopped the time for it; closing it at once gives the time
    // back and lets the start-up chain go on, instead of waiting for a close never offered.
    on_CloseButton();
    object().set_active(false);
}

bool FullInster_ImageController::draw(const std::string& bytes) {
    std::string error;
    auto texture = CrossPromoPicture::decode(bytes, &error);
    if (!texture) {
        engine::Debug::Log("full-screen image of " + temp_addpackage + " refused: " + error);
        return false;
    }
    tempaddsprite = CrossPromoPicture::sprite(std::move(texture));
    // With no element bound the sprite is only kept; the result still tells whether the bytes
    // decoded.
    if (image) {
        image->set_enabled(true);
        image->sprite = tempaddsprite;
    }
    return true;
}

// Moves the start-up chain on by one step per call, with flags that let each step run once. With
// the start ad enabled and both flags clear, the first call runs ShowStartFun, the second
// laodfbantivead and a third nothing. The flags are set before the calls and even when there is no
// start-up object.
void FullInster_ImageController::continue_launch_sequence() {
    Orveclocal* startup = Orveclocal::Orveclocal_ins;
    auto native_panel = [startup] {
        if (Orveclocal::fbNativeCalled) return;
        Orveclocal::fbNativeCalled = true;
        if (startup) startup->laodfbantivead();
    };
    if (OrvexAds::AD_DisableStartApp) {
        native_panel();
    } else if (!Orveclocal::StartAppCalled) {
        Orveclocal::StartAppCalled = true;
        if (startup) startup->ShowStartFun();
    } else {
        native_panel();
    }
}

// Call it after clearing HomeadIsShowing, since the native panel holds back while that is true.
void FullInster_ImageController::show_waiting_native_panel() {
    if (NativePanelSeam::nativeShowing() && AdCallingHelper::PanelActivate)
        NativePanelSeam::showfbNative();
}

// The banner hidden in before_first_frame comes back only if IsBigBannerShowing still answers true
// after hide_Big_banner.
void FullInster_ImageController::show_big_banner_again() {
    AdmobScreenBanners& admob = AdNetworkRegistry::admob_screen();
    if (admob.IsBigBannerShowing() && AdCallingHelper::PanelActivate) admob.show_Big_banner();
}

// Also runs through cannot_show, which uses object() afterwards, so the component must outlive the
// unload call. Unlike a tap, closing raises the cross button event.
void FullInster_ImageController::on_CloseButton() {
    engine::Time::set_time_scale(1);
    HomeadIsShowing = false;
    continue_launch_sequence();
    show_waiting_native_panel();
    Orveclocal::ShowstartAppFlag = "yes";
    AdsMainManagerController::raise_fullinster_crossbtn_Event();
    show_big_banner_again();
    engine::SceneManager::unload(kSceneIndex);
}

void FullInster_ImageController::on_ClickAdButton() {
    continue_launch_sequence();
    Orveclocal::ShowstartAppFlag = "yes";
    HomeadIsShowing = false;
    show_waiting_native_panel();
    engine::Time::set_time_scale(1);
    // The market scheme opens the store page on Android; the package name is the one taken from
    // the image's address.
    engine::Application::open_url("market://details?id=" + temp_addpackage);
    show_big_banner_again();
    engine::SceneManager::unload(kSceneIndex);
}
