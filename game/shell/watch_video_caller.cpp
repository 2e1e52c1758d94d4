/*
 * Pays coins for rewarded videos: a press of the button clears the old reward handlers, puts
 * increasetext in place and only then requests a video.
 */
#include "game/shell/watch_video_caller.h"

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/screen_ad_entry_points.h"
#include "game/shell/progress_keys.h"
#include "platform/engine/runtime.h"

void WatchVideoCaller::showvideo() {
    // Must come before the subscription, or it would drop the new handler too.
    AdsMainManagerController::removeall_rewardevent();
    AdsMainManagerController::videocomplete.subscribe(this, &WatchVideoCaller::increasetext);
    RewardedVideoSeam::loadReward_VideoAd();
}

void WatchVideoCaller::increasetext(const void*, const AdEventArgs&) {
    const int total = engine::Prefs::get_int(progress_keys::kTotalEarning);
    engine::Prefs::set_int(progress_keys::kTotalEarning,
                           progress_keys::wrapping_add(total, kCoinsPerVideo));
}
