#pragma once
// The ad layer's entry points as the screens call them. The mediation
// controller, the placement hooks and the AdMob adapter connect here; until
// they exist each entry point only notes the call in AdLayerSeams::calls, so
// tests can check where and when a screen asks for an ad.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

struct AdLayerSeams {
    /// "showAd:<placement>", "HideBigBanner", "Load_Banner_Ad", "request_smart_banner", ...
    static inline std::vector<std::string> calls;
    static void note(std::string call) { calls.push_back(std::move(call)); }

  private:
    static inline engine::RunStateReset reset_{[] { calls.clear(); }};
};

/// The interstitial entry point: asks for the placement's interstitial
/// ("selection", "gp", "exit") after the configured ad delay.
struct AdCalling {
    static void showAd(const std::string& order) { AdLayerSeams::note("showAd:" + order); }
};

/// Hides a big banner that a closing panel carried.
struct AdCallingHelper {
    static void HideBigBanner() { AdLayerSeams::note("HideBigBanner"); }
};

/// The mediated banner of the mediation controller.
struct BannerSeam {
    static void Load_Banner_Ad() { AdLayerSeams::note("Load_Banner_Ad"); }
};

/// The AdMob adapter's smart banner.
struct SmartBannerSeam {
    static void request_smart_banner() { AdLayerSeams::note("request_smart_banner"); }
};

// ---------------------------------------------------------------- start-up bring-up and ad chain
// Calls of the start-up controller, the consent and the privacy panels into
// layers that come later. Each notes one call in AdLayerSeams::calls; the
// queries answer what the missing layer would answer before it has anything
// (no house-ad image stored, no popup view, no native ad loaded).

/// Hides the mediated banner (the privacy panel hides it while it is open).
struct HideBannerSeam {
    /// The mediation controller's hide_Banner.
    static void hide_Banner() { AdLayerSeams::note("hide_Banner"); }
};

/// The Facebook client library's settings: the application identifiers it starts with.
struct FacebookSettingsSeam {
    /// Puts `id` first among the client's application identifiers.
    static void set_first_app_id(const std::string& id) {
        AdLayerSeams::note("FacebookSettings.AppIds[0]=" + id);
    }
};

/// The mediation controller and network adapters of the ad manager object.
struct AdManagerSeam {
    /// They come up with a new ad manager object.
    static void create() { AdLayerSeams::note("AdsMainManagerController.create"); }
};

/// Interstitial pre-loading of each network adapter at bring-up.
struct InterstitialCacheSeam {
    /// AdMob adapter's request_interestitial.
    static void admob_request_interestitial() { AdLayerSeams::note("Admob.request_interestitial"); }
    /// Audience Network adapter's LoadInterstitial.
    static void fb_LoadInterstitial() { AdLayerSeams::note("AudienceNetwork.LoadInterstitial"); }
    /// Chartboost adapter's casheinstertital.
    static void chartboost_casheinstertital() { AdLayerSeams::note("Chartboost.casheinstertital"); }
    /// ironSource client's interstitial load.
    static void ironsource_load_interstitial() {
        AdLayerSeams::note("IronSource.loadInterstitial");
    }
    /// AppLovin client's interstitial pre-load.
    static void applovin_preload_interstitial() {
        AdLayerSeams::note("AppLovin.preloadInterstitial");
    }
    /// StartApp adapter's request_interstad.
    static void startapp_request_interstad() { AdLayerSeams::note("StartApp.request_interstad"); }
};

/// The splash interstitial of the mediation controller.
struct SplashAdSeam {
    /// AdsMainManagerController.Load_Splash_Ad.
    static void Load_Splash_Ad() { AdLayerSeams::note("Load_Splash_Ad"); }
};

/// Stands in for the GIF cache handler on GifHandlerObj; its loader starts before the first
/// frame of the shown object.
struct GifCacheSeam : engine::Component {
    /// Notes "MyGifHandler.start".
    void before_first_frame() override { AdLayerSeams::note("MyGifHandler.start"); }
};

/// The full-screen house ad: its image store and its controller.
struct FullScreenHouseAdSeam {
    /// FuLLInster_ImageSaver.is_firstAvailable: no image is stored before the store exists.
    static bool is_firstAvailable() { return false; }
    /// FullInster_ImageController.isLoadingScene = true.
    static void set_isLoadingScene() {
        AdLayerSeams::note("FullInster_ImageController.isLoadingScene");
    }
};

/// The new-game popup view of the splash scene.
struct PopupViewSeam {
    /// Whether a popup view is in the scene to open the dialog and later give the time scale
    /// back; without one the chain passes the popup step over instead of freezing the splash.
    static bool present() { return false; }
    /// PopupView.OnDialogPopUp: opens the new-game dialog.
    static void OnDialogPopUp() { AdLayerSeams::note("PopupView.OnDialogPopUp"); }
    /// PopupView.FullScreenAd: the full-screen house ad scene, additively.
    static void FullScreenAd() { AdLayerSeams::note("PopupView.FullScreenAd"); }
    /// PopupView.HomeAd: the house ad with the time scale at 0.
    static void HomeAd() { AdLayerSeams::note("PopupView.HomeAd"); }
};

/// The native ad panel's class-wide switches and its current panel.
struct NativePanelSeam {
    /// NativeAdTest.native_Start = true.
    static void set_native_Start() { AdLayerSeams::note("NativeAdTest.native_Start"); }
    /// NativeAdTest.NativeLoaded: no native ad loads before the panel exists.
    static bool NativeLoaded() { return false; }
    /// The when-hidden handler of NativeAdTest.native_ins.
    static void hide_native_ins() { AdLayerSeams::note("NativeAdTest.native_ins.when_hidden"); }
};
