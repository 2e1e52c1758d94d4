#pragma once
// The native ad panels as the screens carry them. Each panel is a child of
// the screen part it belongs to, so it is set up whenever that part shows:
//
//   screen                          object           kind          place         tag
//   splash, first panel             fbnativemedium   StartSplash   SplashLeft    "Splash"
//   splash, second panel            fbnativesmall    Splashloading SplashRight   "Splash"
//   loading screen before a mission loadingScreen    Levelloading  LoadingLeft   "Loading"
//   loading screen before the grid  LoadingPanel     FullScreen    FullScreen    "Loading"
//   pause panel                     PausePanel       Pause         Pause         "Panal"
//   mission complete                Sucess_Panel...  Success       Success       "Panal"
//   bus wrecked                     Fail_Panel       Fail          Fail          "Panal"
//   time's up                       TimeOut_Panel    Fail          TimeUp        "Panal"
//   exit dialog of the Exit button  eXITpenal        Exit          Exit          "Panal"
//
// The game has no commercial break. On the small in-game panels the ad sits in
// a column left of the panel, where the AdMob big banner (top-left corner)
// also comes. Every panel's "GifSplash" holds a GIF widget of the house
// cross-promotion (an icon widget where no GIF is configured).
#include <string>

#include "ads/native/native_ad_ids.h"
#include "app/scenes/ui_kit.h"

class NativeAdTest;

namespace app::scenes {

/// A native ad panel "NativeAd" at `r` under `parent`, tagged `tag`, with its texts, media
/// view, icon, call-to-action, ad-choices badge and hidden "GifSplash".
NativeAdTest& add_native_panel(engine::GameObject& parent, ui::Rect r, NativeAdtype kind,
                               Adplacementtype place, const std::string& tag);

}  // namespace app::scenes
