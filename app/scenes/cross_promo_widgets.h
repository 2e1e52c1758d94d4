#pragma once
// The cross-promotion widgets as the screens carry them, and the two house-ad
// scenes. Paths a run script may press:
//   <window>/Icon (the icon: its store page), <window>/Icon/Close (hides it 11 s)
//   <gif> (the GIF: its store page)
//   "GifHouseAd/Gif", "GifHouseAd/Close"
//   "FullScreenHouseAd/Image", "FullScreenHouseAd/Close"
#include <string>

#include "app/scenes/ui_kit.h"
#include "platform/engine/scene.h"

class MiniADdIcon_script;
class MUni_Gif;

namespace app::scenes {

struct Content;

/// An icon widget: a clipping window `name` at `r` holding the rotating "Icon" with its
/// next icon "Next" one width to the right and its close button "Close".
MiniADdIcon_script& add_icon_widget(engine::GameObject& parent, const std::string& name,
                                    ui::Rect r);
/// A GIF widget `name` at `r`, with an icon widget `name` + "Icon" at the same place shown
/// instead when no GIF is configured.
MUni_Gif& add_gif_widget(engine::GameObject& parent, const std::string& name, ui::Rect r);

/// Scene 2, "GifHouseAd": a GIF of another of the maker's games over the screen.
void build_gif_house_ad(engine::Scene& scene, const Content& content);
/// Scene 3, "FullScreenHouseAd": a full-screen picture of another of the maker's games.
void build_full_screen_house_ad(engine::Scene& scene);

}  // namespace app::scenes
