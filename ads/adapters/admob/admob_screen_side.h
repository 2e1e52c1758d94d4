#pragma once
// The AdMob adapter's answer to the screens' big-banner query. It stands
// between the interface and the adapter because the adapter's class-wide flag
// `IsBigBannerShowing` takes that name there: a flag cannot override the
// query, so without this class the query would keep the interface's `false`.
#include "ads/mediation/ad_network_registry.h"

class AdmobScreenSide : public AdmobScreenBanners {
  public:
    /// The adapter's `IsBigBannerShowing`.
    bool IsBigBannerShowing() const override;
};
