#pragma once
// The ad layer's scene objects: the ad manager template the start-up
// instantiates once (kept alive for the run), and the hook object each screen
// that asks for ads carries.
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace app::scenes {

/// The ad manager object: the mediation controller, the placement delay helper,
/// the banner positions, the network adapters and the full-screen house ad's image preloader. It
/// outlives every screen, so a placement asked for just before a scene change still runs its delay.
void build_ad_manager(engine::GameObject& root);
/// The ad manager without its adapters: the controller, the delay helper and
/// the banner positions, for runs whose networks are stood in for.
void build_ad_mediation(engine::GameObject& root);

/// An "AdHook" object with the main menu's placement hook.
void add_main_menu_hook(engine::Scene& scene);
/// An "AdHook" object with the level selection's placement hook.
void add_level_player_hook(engine::Scene& scene);
/// An "AdHook" object with the mission's placement hook.
void add_gameplay_hook(engine::Scene& scene);

}  // namespace app::scenes
