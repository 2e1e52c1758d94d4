/*
 * Hands the screens' query the adapter's class-wide flag as it stands.
 */
#include "ads/adapters/admob/admob_screen_side.h"

#include "ads/adapters/admob/ads_manager_main_menu.h"

bool AdmobScreenSide::IsBigBannerShowing() const {
    return AdsManagerMainMenu::IsBigBannerShowing;
}
