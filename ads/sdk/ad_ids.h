#pragma once
// Identifiers and popup texts of the ad configuration record. Every string
// holds no value (std::nullopt) until a document or setConfig sets it.
#include <optional>
#include <string>

#include "platform/engine/run_state.h"

namespace ZebAdSdk {

/// Class-wide ad unit identifiers, read directly by every ad component.
class AdIDs {
  public:
    /// A string field that may not have been set yet.
    using Text = std::optional<std::string>;
    /// ironSource application key ("IronSource").
    static inline Text IronSourceId;
    /// AppLovin SDK key ("AppLovin").
    static inline Text AppLovinId;
    /// AdMob smart banner unit ("AdmobBanner").
    static inline Text AdmobBannerID;
    /// AdMob big banner unit ("AdmobBigBanner").
    static inline Text AdmobBigBannerID;
    /// AdMob standard banner unit ("AdmobNormalBanner").
    static inline Text AdmobNormalBannerID;
    /// AdMob interstitial unit ("AdmobInter").
    static inline Text AdmobInterID;
    /// Leadbolt tracker key, unscrambled by decryptID ("LeadboltAppTrackerID").
    static inline Text LeadboltAppTrackerID;
    /// HeyZap publisher key, a legacy key ("HeyZapPublisherKey").
    static inline Text HeyZapPublisherKey;
    /// Usage-analytics key ("FlurryID").
    static inline Text FlurryID;
    /// Google Analytics key ("GoogleAnalyticsID").
    static inline Text GoogleAnalyticsID;
    /// Unity Ads game identifier ("UnityAdID").
    static inline Text UnityAdID;
    /// StartApp application identifier ("StartApp"); copied into the settings store.
    static inline Text StartAppID;
    /// Facebook application identifier ("FBAnalyticID").
    static inline Text FBAnalyticID;
    /// Audience Network native placement ("FBNativeID").
    static inline Text FBNativeID;
    /// Audience Network interstitial placement ("FBInterestialID").
    static inline Text FBInterID;
    /// Audience Network banner placement ("FBBannerID").
    static inline Text FBBannerID;
    /// AdMob native unit ("ADmobnative").
    static inline Text AdmobNative;
    /// AdMob rewarded video unit ("AdmobVideo").
    static inline Text AdmobVideoID;
    /// Chartboost application identifier ("CBAppID").
    static inline Text ChartAppID;
    /// Chartboost application signature ("CBSignatureID").
    static inline Text ChartSignID;
    /// Audience Network rewarded video placement ("FBVideoID").
    static inline Text FBVideoID;
    /// Its "All" variant ("FBVideoID_AllID").
    static inline Text FBVideoID_All;
    /// Its custom variant ("FBVideoID_CustomID").
    static inline Text FBVideoID_Custom;
    /// Native placement of the loading screen ("FBNativeLoadingID").
    static inline Text FBNativeLoadingID;
    /// Native placement of the exit panel ("FBNativeExitID").
    static inline Text FBNativeExitID;
    /// Native placement of the fail panel ("FBNativeFailID").
    static inline Text FBNativeFailID;
    /// Native placement of the pause panel ("FBNativePauseID").
    static inline Text FBNativePauseID;
    /// Native placement of the success panel ("FBNativeSuccessID").
    static inline Text FBNativeSucessID;
    /// Full-screen native placement ("FBNativeFullScreenID").
    static inline Text FBNativeFullScreenID;
    /// "All" native placement ("FBNative_AllID", else FBNativeID).
    static inline Text FBNativeID_All;
    /// "All" loading native ("FBNative_Loading_AllID", else FBNativeLoadingID).
    static inline Text FBNativeLoadingID_All;
    /// "All" exit native ("FBNative_Exit_AllID", else FBNativeExitID).
    static inline Text FBNativeExitID_All;
    /// "All" fail native ("FBNative_Fail_AllID", else FBNativeFailID).
    static inline Text FBNativeFailID_All;
    /// "All" pause native ("FBNative_Pause_AllID", else FBNativePauseID).
    static inline Text FBNativePauseID_All;
    /// "All" success native ("FBNative_Success_AllID", else FBNativeSuccessID).
    static inline Text FBNativeSucessID_All;
    /// Custom native placement ("FBNative_CustomID", else FBNativeID).
    static inline Text FBNativeID_Custom;
    /// Custom loading native ("FBNative_Loading_CustomID", else FBNativeLoadingID).
    static inline Text FBNativeLoadingID_Custom;
    /// Custom exit native ("FBNative_Exit_CustomID", else FBNativeExitID).
    static inline Text FBNativeExitID_Custom;
    /// Custom fail native ("FBNative_Fail_CustomID", else FBNativeFailID).
    static inline Text FBNativeFailID_Custom;
    /// Custom pause native ("FBNative_Pause_CustomID", else FBNativePauseID).
    static inline Text FBNativePauseID_Custom;
    /// Custom success native ("FBNative_Success_CustomID", else FBNativeSuccessID).
    static inline Text FBNativeSucessID_Custom;
    /// Custom interstitial ("FBInterestial_CustomID", else FBInterestialID).
    static inline Text FBInter_CustomID;
    /// "All" interstitial ("FBInterestial_AllID", else FBInterestialID).
    static inline Text FBInter_AllID;
    /// Exit interstitial ("FBInterestial_ExitID", else FBInterestialID).
    static inline Text FBInterExitID;
    /// "All" exit interstitial ("FBInterestial_Exit_AllID", else FBInterestialID).
    static inline Text FBInterExit_AllID;
    /// Custom exit interstitial ("FBInterestial_Exit_CustomID", else FBInterestialID).
    static inline Text FBInterExit_CustomID;
    /// Panel interstitial ("FBInterestial_PanelID", else FBInterestialID).
    static inline Text FBInterPanelID;
    /// "All" panel interstitial ("FBInterestial_Panel_AllID", else FBInterestialID).
    static inline Text FBInterPanel_AllID;
    /// Custom panel interstitial ("FBInterestial_Panel_CustomID", else FBInterestialID).
    static inline Text FBInterPanel_CustomID;
    /// AdMob custom interstitial ("AdmobInter_Custom", else AdmobInter).
    static inline Text AdmobInter_CustomID;
    /// AdMob high-floor interstitial ("AdmobInter_High", else AdmobInter).
    static inline Text AdmobInter_HighID;
    /// Length of the native popup lists.
    static inline int NativePopupCount = 0;
    /// Application identifier of the game the native popup promotes (drawn from the list).
    static inline Text NativeURL;
    /// Name of the game the native popup promotes (drawn from the list).
    static inline Text NativeGameName;
    /// Title of the native popup ("NativeTitle").
    static inline Text NativeTitle;
    /// Body text of the native popup ("NativeBodyText").
    static inline Text NativeBodyText;
    /// Product name passed to OrvexAds::setConfig.
    static inline Text AppName;
    /// Bundle version passed to OrvexAds::setConfig.
    static inline Text AppBundleID;
    /// Delay before a placement's interstitial, decimal seconds ("adDelay").
    static inline std::string AdDelayValue = "1";

    /// Calls `visit(name, field)` for every field, in declaration order.
    template <class Visitor>
    static void for_each_field(Visitor&& visit) {
        visit("IronSourceId", IronSourceId);
        visit("AppLovinId", AppLovinId);
        visit("AdmobBannerID", AdmobBannerID);
        visit("AdmobBigBannerID", AdmobBigBannerID);
        visit("AdmobNormalBannerID", AdmobNormalBannerID);
        visit("AdmobInterID", AdmobInterID);
        visit("LeadboltAppTrackerID", LeadboltAppTrackerID);
        visit("HeyZapPublisherKey", HeyZapPublisherKey);
        visit("FlurryID", FlurryID);
        visit("GoogleAnalyticsID", GoogleAnalyticsID);
        visit("UnityAdID", UnityAdID);
        visit("StartAppID", StartAppID);
        visit("FBAnalyticID", FBAnalyticID);
        visit("FBNativeID", FBNativeID);
        visit("FBInterID", FBInterID);
        visit("FBBannerID", FBBannerID);
        visit("AdmobNative", AdmobNative);
        visit("AdmobVideoID", AdmobVideoID);
        visit("ChartAppID", ChartAppID);
        visit("ChartSignID", ChartSignID);
        visit("FBVideoID", FBVideoID);
        visit("FBVideoID_All", FBVideoID_All);
        visit("FBVideoID_Custom", FBVideoID_Custom);
        visit("FBNativeLoadingID", FBNativeLoadingID);
        visit("FBNativeExitID", FBNativeExitID);
        visit("FBNativeFailID", FBNativeFailID);
        visit("FBNativePauseID", FBNativePauseID);
        visit("FBNativeSucessID", FBNativeSucessID);
        visit("FBNativeFullScreenID", FBNativeFullScreenID);
        visit("FBNativeID_All", FBNativeID_All);
        visit("FBNativeLoadingID_All", FBNativeLoadingID_All);
        visit("FBNativeExitID_All", FBNativeExitID_All);
        visit("FBNativeFailID_All", FBNativeFailID_All);
        visit("FBNativePauseID_All", FBNativePauseID_All);
        visit("FBNativeSucessID_All", FBNativeSucessID_All);
        visit("FBNativeID_Custom", FBNativeID_Custom);
        visit("FBNativeLoadingID_Custom", FBNativeLoadingID_Custom);
        visit("FBNativeExitID_Custom", FBNativeExitID_Custom);
        visit("FBNativeFailID_Custom", FBNativeFailID_Custom);
        visit("FBNativePauseID_Custom", FBNativePauseID_Custom);
        visit("FBNativeSucessID_Custom", FBNativeSucessID_Custom);
        visit("FBInter_CustomID", FBInter_CustomID);
        visit("FBInter_AllID", FBInter_AllID);
        visit("FBInterExitID", FBInterExitID);
        visit("FBInterExit_AllID", FBInterExit_AllID);
        visit("FBInterExit_CustomID", FBInterExit_CustomID);
        visit("FBInterPanelID", FBInterPanelID);
        visit("FBInterPanel_AllID", FBInterPanel_AllID);
        visit("FBInterPanel_CustomID", FBInterPanel_CustomID);
        visit("AdmobInter_CustomID", AdmobInter_CustomID);
        visit("AdmobInter_HighID", AdmobInter_HighID);
        visit("NativePopupCount", NativePopupCount);
        visit("NativeURL", NativeURL);
        visit("NativeGameName", NativeGameName);
        visit("NativeTitle", NativeTitle);
        visit("NativeBodyText", NativeBodyText);
        visit("AppName", AppName);
        visit("AppBundleID", AppBundleID);
        visit("AdDelayValue", AdDelayValue);
    }

    /// Restores every field to its starting value.
    static void reset();

  private:
    static inline engine::RunStateReset reset_{[] { reset(); }};
};

}  // namespace ZebAdSdk
