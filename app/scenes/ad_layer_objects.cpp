/*
 * Assembles the ad objects by attaching components in a fixed order. The full manager is the
 * mediation set followed by the network adapters, so both variants share one definition of the
 * controller, the delay helper and the banner positions. The three hook builders differ only in
 * the placement component they attach: all use the same object name, so code that looks for
 * "AdHook" cannot tell from the name which screen's hook it has found.
 */
#include "app/scenes/ad_layer_objects.h"

#include "ads/adapters/admob/ads_manager_main_menu.h"
#include "ads/adapters/applovin/applovin_main_menu.h"
#include "ads/adapters/audience_network/ads_fb_banner_controller.h"
#include "ads/adapters/audience_network/ads_fb_interstitial_controller.h"
#include "ads/adapters/audience_network/ads_fb_reward_video_controller.h"
#include "ads/adapters/audience_network/audience_network_entry.h"
#include "ads/adapters/chartboost/ads_chartboost_controller.h"
#include "ads/adapters/ironsource/iron_source_start.h"
#include "ads/adapters/startapp/ads_startapp_ad_controller.h"
#include "ads/adapters/unity_ads/ads_unity_ads_controller.h"
#include "ads/adapters/unity_ads/unity_banner.h"
#include "ads/crosspromo/full_inster_image_saver.h"
#include "ads/mediation/ad_calling_helper.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/ads_utils.h"
#include "ads/mediation/placement_hooks.h"

namespace app::scenes {

namespace {

/// After AdsUtils: the AppLovin banner reads its position.
void add_five_network_adapters(engine::GameObject& root) {
    // Unity Ads takes two components, so six components cover the five networks.
    root.add_component<AdsUnityAdsController>();
    root.add_component<UnityBanner>();
    root.add_component<AdsChartboostController>();
    root.add_component<IronSourceStart>();
    root.add_component<ApplovinMainMenu>();
    root.add_component<AdsStartappAdController>();
}

}  // namespace

void build_ad_mediation(engine::GameObject& root) {
    root.add_component<AdsMainManagerController>();
    root.add_component<AdCallingHelper>();
    auto& utils = root.add_component<AdsUtils>();
    // Both positions are set here, straight after the component is attached, so they are already
    // in place when build_ad_manager goes on to add the first adapter.
    utils.BannerPosvalue = "bottom";
    utils.BigBannerPosvalue = "left";
    root.add_component<FuLLInster_ImageSaver>();
}

void build_ad_manager(engine::GameObject& root) {
    build_ad_mediation(root);
    // After AdsUtils: the adapters' first banner requests read its positions.
    root.add_component<AdsManagerMainMenu>();
    root.add_component<AdsFBInterstitialController>();
    root.add_component<AdsFB_BannerController>();
    root.add_component<AdsFB_RewardVideoController>();
    root.add_component<AudienceNetworkEntry>();
    add_five_network_adapters(root);
}

void add_main_menu_hook(engine::Scene& scene) {
    scene.create("AdHook").add_component<MainMenuPrefab>();
}

void add_level_player_hook(engine::Scene& scene) {
    scene.create("AdHook").add_component<LevelPlayerPrefab>();
}

void add_gameplay_hook(engine::Scene& scene) {
    scene.create("AdHook").add_component<GameplayPrefab>();
}

}  // namespace app::scenes
