#pragma once
// The ad layer's entry points as the screens and the start-up call them. Each
// forwards to the mediation controller, the placement hooks or a network's
// registry entry, and notes its call for an observer (the test kit's
// recorder), so a test can check where and when a screen asks for an ad.
// The layers that come later (house ads, native panel) register themselves here and the
// entry points forward to what they registered.
#include <string>

#include "ads/mediation/ad_calling_helper.h"
#include "ads/mediation/ad_network_registry.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/analytics_event.h"
#include "platform/engine/analytics_clients.h"
#include "platform/engine/component.h"
#include "platform/engine/run_state.h"
#include "platform/engine/runtime.h"

struct AdLayerSeams {
    /// Sees every call noted: "showAd:<placement>", "HideBigBanner", "Load_Banner_Ad",
    /// "request_smart_banner", ...; empty in the shipped game.
    /// A plain pointer, so it is set before any other file's start-up code runs.
    static inline void (*observer)(const std::string& call) = nullptr;
    static void note(const std::string& call) {
        if (observer) observer(call);
    }
};

// AdCalling::showAd and AdCallingHelper::HideBigBanner are the placement
// hooks' own entry points (ad_calling_helper.h); they note themselves.

/// The mediated banner of the mediation controller.
struct BannerSeam {
    static void Load_Banner_Ad() {
        AdLayerSeams::note("Load_Banner_Ad");
        if (AdsMainManagerController::instance)
            AdsMainManagerController::instance->Load_Banner_Ad();
    }
};

/// The rewarded video of the mediation controller.
struct RewardedVideoSeam {
    static void loadReward_VideoAd() {
        AdLayerSeams::note("loadReward_VideoAd");
        if (AdsMainManagerController::instance)
            AdsMainManagerController::instance->loadReward_VideoAd();
    }
};

/// The AdMob adapter's smart banner.
struct SmartBannerSeam {
    static void request_smart_banner() {
        AdLayerSeams::note("request_smart_banner");
        AdNetworkRegistry::admob_screen().request_smart_banner();
    }
};

// ---------------------------------------------------------------- start-up bring-up and ad chain
// Calls of the start-up controller, the consent and the privacy panels. Each
// notes one call; the queries of layers that come later answer what that
// layer would answer before it has anything (no house-ad image stored, no
// decoded GIF, no native ad loaded).

/// Hides the mediated banner (the privacy panel hides it while it is open).
struct HideBannerSeam {
    /// The mediation controller's hide_Banner.
    static void hide_Banner() {
        AdLayerSeams::note("hide_Banner");
        if (AdsMainManagerController::instance) AdsMainManagerController::instance->hide_Banner();
    }
};

/// The Facebook client library's settings: the application identifiers it starts with.
struct FacebookSettingsSeam {
    /// Puts `id` first among the client's application identifiers.
    static void set_first_app_id(const std::string& id) {
        AdLayerSeams::note("FacebookSettings.AppIds[0]=" + id);
        engine::FacebookSdk::set_first_app_id(id);
    }
};

/// The mediation controller and network adapters of the ad manager object.
struct AdManagerSeam {
    /// They have come up with the new ad manager object (its template carries them).
    static void create() { AdLayerSeams::note("AdsMainManagerController.create"); }
};

/// Interstitial pre-loading of each network at bring-up: the same step as the
/// controller's "load when not ready", asked for no placement.
struct InterstitialCacheSeam {
    /// AdMob adapter's request_interestitial.
    static void admob_request_interestitial() { preload("Admob.request_interestitial", "admob"); }
    /// Audience Network adapter's LoadInterstitial.
    static void fb_LoadInterstitial() { preload("AudienceNetwork.LoadInterstitial", "fb"); }
    /// Chartboost adapter's casheinstertital.
    static void chartboost_casheinstertital() {
        preload("Chartboost.casheinstertital", "chartboost");
    }
    /// ironSource client's interstitial load.
    static void ironsource_load_interstitial() {
        preload("IronSource.loadInterstitial", "ironsource");
    }
    /// AppLovin client's interstitial pre-load.
    static void applovin_preload_interstitial() {
        preload("AppLovin.preloadInterstitial", "applovin");
    }
    /// StartApp adapter's request_interstad.
    static void startapp_request_interstad() { preload("StartApp.request_interstad", "startapp"); }

  private:
    static void preload(const std::string& call, const char* token) {
        AdLayerSeams::note(call);
        AdNetworkRegistry::entry(token).load_interstitial({});
    }
};

/// The splash interstitial of the mediation controller.
struct SplashAdSeam {
    /// AdsMainManagerController.Load_Splash_Ad.
    static void Load_Splash_Ad() {
        AdLayerSeams::note("Load_Splash_Ad");
        if (AdsMainManagerController::instance)
            AdsMainManagerController::instance->Load_Splash_Ad();
    }
};

/// The GIF cache as the fallback sees it. The cache handler registers itself when it is
/// created and removes itself when it is destroyed; mediation never includes it.
class GifCacheQuery {
  public:
    virtual ~GifCacheQuery() = default;
    /// At least one decoded GIF is in memory.
    virtual bool has_decoded_gif() const = 0;
};

/// The GIF house ad's cache handler (MyGifHandler).
struct GifHouseAdSeam {
    /// The registered handler, or null.
    static inline const GifCacheQuery* cache = nullptr;
    /// At least one GIF is decoded in the cache.
    static bool has_decoded_gif() {
        return cache && cache->has_decoded_gif();
    }

  private:
    static inline engine::RunStateReset reset_{[] { cache = nullptr; }};
};

/// The full-screen image store as the fallback and the start-up see it; the preloader
/// registers itself while it lives.
class FullScreenImageQuery {
  public:
    virtual ~FullScreenImageQuery() = default;
    /// The first configured image is in the cache.
    virtual bool is_firstAvailable() const = 0;
};

/// The full-screen house ad: its image store and its controller.
struct FullScreenHouseAdSeam {
    /// The registered preloader, or null.
    static inline const FullScreenImageQuery* store = nullptr;
    /// Where FullInster_ImageController keeps its class-wide isLoadingScene; the controller's
    /// member refers to it, so the start-up can set it before any house ad exists.
    static inline bool loading_scene = false;

    /// FuLLInster_ImageSaver.is_firstAvailable.
    static bool is_firstAvailable() {
        return store && store->is_firstAvailable();
    }
    /// FullInster_ImageController.isLoadingScene = true.
    static void set_isLoadingScene() {
        AdLayerSeams::note("FullInster_ImageController.isLoadingScene");
        loading_scene = true;
    }
    /// FullInster_ImageController.isLoadingScene = false.
    static void clear_isLoadingScene() {
        AdLayerSeams::note("FullInster_ImageController.isLoadingScene=false");
        loading_scene = false;
    }

  private:
    static inline engine::RunStateReset reset_{[] {
        store = nullptr;
        loading_scene = false;
    }};
};

/// The native ad panel as the other layers reach it. The panel registers itself as the current
/// one (`native_ins`) when it sets up and leaves the slot when it is destroyed; mediation, the
/// start-up and the house ad never include it.
class NativePanel {
  public:
    virtual ~NativePanel() = default;
    /// NativeAdTest.admobFail = true: the big banner in the panel's place has failed.
    virtual void set_admobFail() = 0;
    /// NativeAdTest.fbFail: the panel's Audience Network ad has failed for this showing.
    virtual bool fb_failed() const = 0;
    /// NativeAdTest.showGif: the GIF fallback.
    virtual void showGif() = 0;
    /// NativeAdTest.showfbNative: the Audience Network ad.
    virtual void showfbNative() = 0;
    /// The panel's ReadyToNative routine, started on `runner` (it lives as long as that one).
    virtual void ReadyToNative(engine::Component& runner) = 0;
    /// The panel's when-hidden steps, run while it may still be shown.
    virtual void run_hide_steps() = 0;
};

/// The native ad panel's class-wide fields and its current panel. They live here so that
/// the main menu and the start-up can set them before any panel exists; NativeAdTest names
/// them as its own.
struct NativePanelSeam {
    /// NativeAdTest.native_ins: the panel set up last, or null.
    static inline NativePanel* native_ins = nullptr;
    /// NativeAdTest.native_Start: panels may start; never cleared.
    static inline bool native_Start = false;
    /// NativeAdTest.IsPanelShowing: a panel is shown and wants its ad.
    static inline bool IsPanelShowing = false;
    /// NativeAdTest.nativeShowing: a panel held its ad back while a house ad was up.
    static inline bool nativeShowing_ = false;
    /// NativeAdTest.NativeLoaded: a native ad has loaded in this run.
    static inline bool NativeLoaded_ = false;

    /// NativeAdTest.fbFail of the current panel; false while there is none.
    static bool fbFail() { return native_ins && native_ins->fb_failed(); }
    /// NativeAdTest.admobFail = true on the current panel.
    static void set_admobFail() {
        AdLayerSeams::note("NativeAdTest.admobFail");
        if (native_ins) native_ins->set_admobFail();
    }
    /// NativeAdTest.showGif on the current panel.
    static void showGif() {
        AdLayerSeams::note("NativeAdTest.showGif");
        if (native_ins) native_ins->showGif();
    }
    /// The current panel's ReadyToNative routine, started on `runner`.
    static void ReadyToNative(engine::Component& runner) {
        AdLayerSeams::note("NativeAdTest.ReadyToNative");
        if (native_ins) native_ins->ReadyToNative(runner);
    }
    /// NativeAdTest.native_Start = true.
    static void set_native_Start() {
        AdLayerSeams::note("NativeAdTest.native_Start");
        native_Start = true;
    }
    /// NativeAdTest.NativeLoaded.
    static bool NativeLoaded() { return NativeLoaded_; }
    /// The when-hidden handler of NativeAdTest.native_ins.
    static void hide_native_ins() {
        AdLayerSeams::note("NativeAdTest.native_ins.when_hidden");
        if (native_ins) native_ins->run_hide_steps();
    }
    /// NativeAdTest.nativeShowing.
    static bool nativeShowing() { return nativeShowing_; }
    /// showfbNative of NativeAdTest.native_ins: the house ad takes the held-back ad on, so
    /// the hand-off is used up (a later house ad does not show it again).
    static void showfbNative() {
        AdLayerSeams::note("NativeAdTest.native_ins.showfbNative");
        nativeShowing_ = false;
        if (native_ins) native_ins->showfbNative();
    }

  private:
    static inline engine::RunStateReset reset_{[] {
        native_ins = nullptr;
        native_Start = false;
        IsPanelShowing = false;
        nativeShowing_ = false;
        NativeLoaded_ = false;
    }};
};
