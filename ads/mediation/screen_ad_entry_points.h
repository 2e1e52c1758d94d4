#pragma once
// The ad layer's entry points as the screens call them. Each forwards to the
// mediation controller or the AdMob adapter's registry entry and notes its call.
// AdCalling::showAd and AdCallingHelper::HideBigBanner are the placement hooks'
// own entry points (ad_calling_helper.h); they note themselves.
#include "ads/mediation/ad_layer_seams.h"
#include "ads/mediation/ad_network_registry.h"
#include "ads/mediation/ads_main_manager_controller.h"

/// The mediated banner of the mediation controller.
struct BannerSeam {
    static void Load_Banner_Ad() {
        AdLayerSeams::note("Load_Banner_Ad");
        if (AdsMainManagerController::instance)
            AdsMainManagerController::instance->Load_Banner_Ad();
    }
};

/// Hides the mediated banner (the privacy panel hides it while it is open).
struct HideBannerSeam {
    /// The mediation controller's hide_Banner.
    static void hide_Banner() {
        AdLayerSeams::note("hide_Banner");
        if (AdsMainManagerController::instance) AdsMainManagerController::instance->hide_Banner();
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
