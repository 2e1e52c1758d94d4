#pragma once
// The ad layer's entry points as the start-up's ad chain calls them while it
// brings the ad manager up: the Facebook client's settings, the ad manager
// object, the interstitial pre-loads and the splash interstitial. Each notes
// its call and forwards to the client, the registry or the mediation controller.
#include <string>

#include "ads/mediation/ad_layer_seams.h"
#include "ads/mediation/ad_network_registry.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "platform/ads/ad_networks.h"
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

/// Interstitial pre-loading at bring-up: every network of the list whose entry
/// pre-loads, in the list's order, notes its call and takes the same step as
/// the controller's "load when not ready", asked for no placement.
struct InterstitialCacheSeam {
    static void preload_every_network() {
        for (const platform::ads::AdNetworkInfo& network : platform::ads::ad_networks()) {
            AdNetworkEntry& entry = AdNetworkRegistry::entry(network.token);
            if (const char* call = entry.interstitial_preload_call()) {
                AdLayerSeams::note(call);
                entry.load_interstitial({});
            }
        }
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
