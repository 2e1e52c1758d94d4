#pragma once
// Where the ad layer's entry points note their calls. Every entry point (the
// screens' and the start-up's forwarders, the house-ad and native-panel seams,
// the placement hooks) notes one call here, so an observer (the test kit's
// recorder) can check where and when a screen asks for an ad.
#include <string>

struct AdLayerSeams {
    /// Sees every call noted: "showAd:<placement>", "HideBigBanner", "Load_Banner_Ad",
    /// "request_smart_banner", ...; empty in the shipped game.
    /// A plain pointer, so it is set before any other file's start-up code runs.
    static inline void (*observer)(const std::string& call) = nullptr;
    static void note(const std::string& call) {
        if (observer) observer(call);
    }
};
