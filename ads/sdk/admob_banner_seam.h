#pragma once

namespace ZebAdSdk {

/// Where the SDK asks the AdMob adapter to hide its smart banner
/// (`AdsManagerMainMenu.hidebanner`). The adapter is not part of the build yet,
/// so the call does nothing; once the adapter lands, this forwards to it.
struct AdmobBannerSeam {
    /// Hides the AdMob smart banner; a no-op until the adapter exists.
    static void hidebanner() {}
};

}  // namespace ZebAdSdk
