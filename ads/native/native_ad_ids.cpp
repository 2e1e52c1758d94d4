/*
 * Maps native panel kinds, places and tags to what a load needs: an identifier, permission and a
 * placement number. The panel keeps the step flags and passes them in, so the identifier chain
 * itself holds no state. Configuration values are read at each call, and later changes to them
 * take effect on the next load.
 */
#include "ads/native/native_ad_ids.h"

#include "ads/sdk/ad_ids.h"
#include "ads/sdk/orvex_ads.h"

using ZebAdSdk::AdIDs;
using ZebAdSdk::OrvexAds;

namespace native_panel {

namespace {

// Holds pointers to the configured texts, not copies. A null pointer means the kind has no
// identifier for that step, which differs from one that is merely unset.
struct Chain {
    const AdIDs::Text* custom;
    const AdIDs::Text* plain;
    const AdIDs::Text* all;
};

Chain chain_of(NativeAdtype kind) {
    switch (kind) {
        case NativeAdtype::Panel:
        case NativeAdtype::Exit:
            return {&AdIDs::FBNativeExitID_Custom, &AdIDs::FBNativeExitID,
                    &AdIDs::FBNativeExitID_All};
        case NativeAdtype::Levelloading:
            return {&AdIDs::FBNativeLoadingID_Custom, &AdIDs::FBNativeLoadingID,
                    &AdIDs::FBNativeLoadingID_All};
        case NativeAdtype::Success:
            return {&AdIDs::FBNativeSucessID_Custom, &AdIDs::FBNativeSucessID,
                    &AdIDs::FBNativeSucessID_All};
        case NativeAdtype::Fail:
            return {&AdIDs::FBNativeFailID_Custom, &AdIDs::FBNativeFailID,
                    &AdIDs::FBNativeFailID_All};
        case NativeAdtype::Pause:
            return {&AdIDs::FBNativePauseID_Custom, &AdIDs::FBNativePauseID,
                    &AdIDs::FBNativePauseID_All};
        // A full-screen slot has one identifier; it always starts at the last step.
        case NativeAdtype::FullScreen:
            return {nullptr, nullptr, &AdIDs::FBNativeFullScreenID};
        // These kinds share the general identifiers returned after the switch.
        case NativeAdtype::Simple:
        case NativeAdtype::Splashloading:
        case NativeAdtype::StartSplash:
            break;
    }
    return {&AdIDs::FBNativeID_Custom, &AdIDs::FBNativeID, &AdIDs::FBNativeID_All};
}

}  // namespace

bool is_in_game(Adplacementtype place) {
    // Relies on the in-game places being numbered without gaps: 3 (LoadingRight) and 10
    // (FullScreen) fall outside 4 to 9.
    const int p = static_cast<int>(place);
    return p >= static_cast<int>(Adplacementtype::Pause) &&
           p <= static_cast<int>(Adplacementtype::TimeUp);
}

std::optional<std::string> chain_id(NativeAdtype kind, bool check1, bool check2) {
    const Chain c = chain_of(kind);
    // `check2` counts only once `check1` is set. For Pause, (false, false) picks the custom text,
    // (true, false) the plain one and (true, true) the "All" one.
    const AdIDs::Text* id = !check1 ? c.custom : (!check2 ? c.plain : c.all);
    if (!id) return std::nullopt;
    return id->value_or("");
}

bool kind_allowed(NativeAdtype kind) {
    switch (kind) {
        case NativeAdtype::Panel:
            return OrvexAds::FBpanelFill;
        case NativeAdtype::StartSplash:
            return OrvexAds::FBSplashFill;
        case NativeAdtype::Levelloading:
            return OrvexAds::FBLevelFill;
        case NativeAdtype::Exit:
            return OrvexAds::FBExitFill;
        case NativeAdtype::Success:
            return OrvexAds::FBSucessFill;
        case NativeAdtype::Fail:
            return OrvexAds::FBFailFill;
        case NativeAdtype::Pause:
            return OrvexAds::FBPauseFill;
        // Simple, Splashloading and FullScreen land here; `showfbNative` handles them in cases of
        // their own before it would ask.
        default:
            return false;
    }
}

int placement_of_tag(const std::string& tag) {
    // The match is exact, including case: "splash" gives 5, not 6.
    if (tag == "Splash") return 6;
    if (tag == "Panal") return 7;
    return 5;
}

}  // namespace native_panel
