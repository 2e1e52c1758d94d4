#include "app/scenes/ad_layer_objects.h"

#include "ads/crosspromo/full_inster_image_saver.h"
#include "ads/mediation/ad_calling_helper.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/ads_utils.h"
#include "ads/mediation/placement_hooks.h"

namespace app::scenes {

void build_ad_manager(engine::GameObject& root) {
    root.add_component<AdsMainManagerController>();
    root.add_component<AdCallingHelper>();
    auto& utils = root.add_component<AdsUtils>();
    utils.BannerPosvalue = "bottom";
    utils.BigBannerPosvalue = "left";
    root.add_component<FuLLInster_ImageSaver>();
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
