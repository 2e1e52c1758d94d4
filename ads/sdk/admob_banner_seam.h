#pragma once
// Where the SDK asks the AdMob adapter to hide its smart banner
// (`AdsManagerMainMenu.hidebanner`). The SDK sits below the adapters, so the
// adapter registers itself here while it lives; with no adapter the call
// does nothing.
#include "platform/engine/run_state.h"

namespace ZebAdSdk {

/// What the SDK may ask of the AdMob adapter's smart banner.
class SmartBannerHider {
  public:
    virtual ~SmartBannerHider() = default;
    virtual void hidebanner() = 0;
};

struct AdmobBannerSeam {
    /// The AdMob adapter while it lives, or null.
    static inline SmartBannerHider* admob = nullptr;
    /// Hides the AdMob smart banner.
    static void hidebanner() {
        if (admob) admob->hidebanner();
    }

  private:
    static inline engine::RunStateReset reset_{[] { admob = nullptr; }};
};

}  // namespace ZebAdSdk
