#pragma once
// The ad layer's entry points as the screens call them. The mediation
// controller, the placement hooks and the AdMob adapter connect here; until
// they exist each entry point only notes the call in AdLayerSeams::calls, so
// tests can check where and when a screen asks for an ad.
#include <string>
#include <vector>

#include "platform/engine/run_state.h"

struct AdLayerSeams {
    /// "showAd:<placement>", "HideBigBanner", "Load_Banner_Ad", "request_smart_banner", ...
    static inline std::vector<std::string> calls;
    static void note(std::string call) { calls.push_back(std::move(call)); }

private:
    static inline engine::RunStateReset reset_{[] { calls.clear(); }};
};

/// The interstitial entry point: asks for the placement's interstitial
/// ("selection", "gp", "exit") after the configured ad delay.
struct AdCalling {
    static void showAd(const std::string& order) { AdLayerSeams::note("showAd:" + order); }
};

/// Hides a big banner that a closing panel carried.
struct AdCallingHelper {
    static void HideBigBanner() { AdLayerSeams::note("HideBigBanner"); }
};

/// The mediated banner of the mediation controller.
struct BannerSeam {
    static void Load_Banner_Ad() { AdLayerSeams::note("Load_Banner_Ad"); }
};

/// The AdMob adapter's smart banner.
struct SmartBannerSeam {
    static void request_smart_banner() { AdLayerSeams::note("request_smart_banner"); }
};
