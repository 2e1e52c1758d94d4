#pragma once
// The ad layer's entry points as the start-up's ad chain calls them while it
// brings the ad manager up: the Facebook client's settings, the ad manager
// object, the interstitial pre-loads and the splash interstitial. Each notes
// its call and forwards to the client, the registry or the mediation controller.
#include <string>

#include "ads/mediation/ad_layer_seams.h"
#include "ads/mediation/ad_network_registry.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "platform/engine/analytics_clients.h"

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
