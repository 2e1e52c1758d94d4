#pragma once
#include "ads/mediation/ad_event.h"
#include "platform/engine/component.h"

/// The coin shop's watch button: 100 coins for every rewarded video earned after the last press.
class WatchVideoCaller : public engine::Component {
  public:
    /// Coins paid per earned video.
    static constexpr int kCoinsPerVideo = 100;

    /// Drops every reward handler (an earlier press's too, so one video never pays twice),
    /// subscribes increasetext and asks for a rewarded video.
    void showvideo();
    /// The reward handler: pays kCoinsPerVideo into "TotalEarning". It holds nothing of the
    /// component, so a reward that comes after the menu has gone (a late reward event) is still
    /// paid, and never into a destroyed object.
    static void increasetext(const void* sender, const AdEventArgs& args);
};
