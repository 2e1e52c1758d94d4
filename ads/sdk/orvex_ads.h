#pragma once
// The SDK facade: the ad configuration record (flags, order lists,
// cross-promotion lists) and the control side that fetches, deciphers and
// parses the configuration documents into it. Class-wide state only; it lives
// for the run and is never saved.
//
// Error policy: a document that cannot be read on (cipher, XML, a required
// attribute, a bad count) throws out of init / temp_parsingxml. Fields set
// before the fault keep their new values, the document kind does not advance
// and the settings store is not touched; the engine ends the calling step.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ads/sdk/iuser_in_icentivized_callback.h"
#include "ads/sdk/native_inster_ad_order.h"
#include "platform/engine/run_state.h"

namespace ZebAdSdk {

class NetworkHandler;

/// The SDK facade and the ad configuration record; class-wide state only.
class OrvexAds {
  public:
    /// A string field that may not have been set yet.
    using Text = std::optional<std::string>;

    // ------------------------------------------------------------ control

    /// SDK version text, logged by setConfig.
    static inline std::string ZEB_SDK_Version = "Version 3.4 Updated on 30/9/2015";
    /// Set by setConfig when offline; while set, init and setDataObj do nothing.
    static inline bool HaltEverything = false;
    /// Last remote fetch: 0 none yet (or account document parsed), 1 failed or offline, 2 body
    /// received.
    static inline int isadIDS_loadcounter = 0;
    /// An account document has been handed to the parser.
    static inline bool isDataRead = false;
    /// Deciphered XML last handed to the parser.
    static inline Text dataObj;
    /// Root element of the last parsed document (owned by the document kept with it).
    static inline pugi::xml_node xmlObj;
    /// Application identifier passed to setConfig.
    static inline Text packageName;
    /// Orientation passed to setConfig; stored only.
    static inline int Current_ScreenOrientation = 1;
    /// Landscape orientation code.
    static constexpr int ScreenOrientation_Landscape = 1;
    /// Portrait orientation code.
    static constexpr int ScreenOrientation_Portrait = 2;

    // ------------------------------------------------------------ record

    /// Audience Network at the loading screen ("FBLoadingFill").
    static inline bool FBloadingFill = false;
    /// Audience Network in panels ("FBPanelFill").
    static inline bool FBpanelFill = false;
    /// Audience Network at the splash ("FBSplashFill").
    static inline bool FBSplashFill = false;
    /// Interstitials in round robin instead of the order walk ("AD_RoundRobin").
    static inline bool Ad_RoundRobin = false;
    /// AdMob big banner on ("AD_BigBanner").
    static inline bool AdmobBigBanner = false;
    /// Big banner at the splash ("AD_BigBannerSplash").
    static inline bool AdmobBigBannerSplash = true;
    /// Big banner at the loading screen ("AD_BigBannerLoading").
    static inline bool AdmobBigBannerLoading = true;
    /// Big banner in panels ("AD_BigBannerPanel").
    static inline bool AdmobBigBannerPanel = true;
    /// Banners in round robin ("AD_BannerRoundRobin").
    static inline bool BannerAd_RoundRobin = false;
    /// Daily-reward panel on ("AD_DailyReward").
    static inline bool AD_DailyRewardFlag = false;
    /// Full-screen house ad at start-up ("AD_FullScreenHome").
    static inline bool AD_FullScreenHomeFlag = false;
    /// Welcome reward panel on ("AD_WelComeReward").
    static inline bool AD_WellcomeRewardFlag = false;
    /// StartApp switched off ("DisableStartApp").
    static inline bool AD_DisableStartApp = false;
    /// Native popup list read from the document ("LocalNativePopup").
    static inline bool NativeLocalFlag = true;
    /// New-game dialog at start-up ("AD_NativePopup", full document only).
    static inline bool AD_NativePopupFlag = false;
    /// Rewarded videos in round robin ("AD_VideoRoundRobin").
    static inline bool VideoAd_RoundRobin = false;
    /// Rate panel on the main menu ("RatePanelMainD").
    static inline bool RatePanelMainD = false;
    /// Audience Network at level selection ("FBLevelFill").
    static inline bool FBLevelFill = false;
    /// Audience Network at pause ("FBPauseFill").
    static inline bool FBPauseFill = false;
    /// Audience Network at the success panel ("FBSucessFill").
    static inline bool FBSucessFill = false;
    /// Audience Network at the fail panel ("FBFailFill").
    static inline bool FBFailFill = false;
    /// Audience Network at exit ("FBExitFill").
    static inline bool FBExitFill = false;
    /// Audience Network click fill ("FBClickFill").
    static inline bool FBClickFill = false;
    /// Names of the games the native popup may promote.
    static inline std::vector<std::string> NativeGameNamePopupList;
    /// Application identifiers of those games, index for index.
    static inline std::vector<std::string> NativeGameLinkPopupList;
    /// Click fill adjustment, text ("FBClickFillAdjust").
    static inline std::string FBClickFillAdjust = "";
    /// Banner click fill adjustment, text ("FBBannerClickAdjust").
    static inline std::string FBBannerClickFillAdjust = "";
    /// Click fill at the loading screen ("FBClickLoadingFill").
    static inline bool FBClickLoadingFill = false;
    /// Click fill in panels ("FBClickPanelFill").
    static inline bool FBClickPanelFill = false;
    /// Delayed native fill ("FBDelayFill").
    static inline bool FBDelayFill = false;
    /// Delayed native fill at loading ("FBDelayLoadingFill").
    static inline bool FBDelayLoadingFill = false;
    /// Delayed native fill in panels ("FBDelayPanelFill").
    static inline bool FBDelayPanelFill = false;
    /// Panel buttons wait for the native ad ("FB_BtnInterActableFill").
    static inline bool FBBtnInteractableFill = false;
    /// Override switch ("OverrideFlag", three-way).
    static inline bool OverrideFlag = false;
    /// The whole AdMob adapter on ("ADMobFill").
    static inline bool AdmobFill = false;
    /// House cross-promotion on ("BackFillEnabled").
    static inline bool isBackFilledEnabled = false;
    /// MoPub switch; nothing sets it.
    static inline bool AD_DisableMopub = false;
    /// The five cross-promotion packages joined with "*" ("PackageA" ... "PackageE").
    static inline Text CrossPromoPackages;
    /// Cross-promotion address A ("PackageA").
    static inline std::string PackageA = "";
    /// Cross-promotion address B ("PackageB").
    static inline std::string PackageB = "";
    /// Cross-promotion address C ("PackageC").
    static inline std::string PackageC = "";
    /// Cross-promotion address D ("PackageD").
    static inline std::string PackageD = "";
    /// Cross-promotion address E ("PackageE").
    static inline std::string PackageE = "";
    /// Cross-promotion address F ("PackageF").
    static inline std::string PackageF = "";
    /// Cross-promotion address G ("PackageG").
    static inline std::string PackageG = "";
    /// Cross-promotion address H ("PackageH").
    static inline std::string PackageH = "";
    /// Cross-promotion address I ("PackageI").
    static inline std::string PackageI = "";
    /// Cross-promotion address J ("PackageJ").
    static inline std::string PackageJ = "";
    /// Publisher name field; the "DN" attribute goes to AGameUtils::MORE_APPS_DN.
    static inline std::string DN = "";
    /// Address of the full remote document ("UR").
    static inline std::string UR = "";
    /// Address of the account document ("AUR").
    static inline std::string AUR = "";
    /// Banner corner code: top left.
    static inline int BannerTopLeftPosition = 1;
    /// Banner corner code: top right.
    static inline int BannerTopRightPosition = 2;
    /// Banner corner code: bottom left.
    static inline int BannerBottomLeftPosition = 3;
    /// Banner corner code: bottom right.
    static inline int BannerBottomRightPosition = 4;
    /// Package addresses for platforms other than Android.
    static inline std::array<std::string, 10> arrpackages{};
    /// Icon addresses of apps not installed (Android).
    static inline std::vector<std::string> arlist;
    /// GIF addresses of apps not installed.
    static inline std::vector<std::string> arlistgif;
    /// Full-screen image addresses of apps not installed.
    static inline std::vector<std::string> arlistfullinster;
    /// Scratch: the last promotable address examined.
    static inline std::string GUR = "";
    /// The placement orders of all nine placements, in one list.
    static inline NativeInsterAdOrder ni;
    /// Told when a rewarded video completed; nothing registers one by default.
    static inline IuserInIcentivizedCallback* callbackObj = nullptr;

    // ------------------------------------------------------------ control operations

    /// Starts fetching the remote document of the current kind with `networkHandObj`
    /// (created with std::make_shared); offline, gives the remote configuration up.
    static void setConfig(bool debugMode, const std::string& mpackageName,
                          const std::string& AppName, const std::string& AppBundleVersion,
                          NetworkHandler& networkHandObj, int screen_Orientation);
    /// Outcome of a remote fetch: the enciphered body, or std::nullopt after a failure.
    static void init(const std::optional<std::string>& data);
    /// Hands a deciphered remote document to the parser (one account document per run).
    static void setDataObj(const std::string& obj);
    /// Hands the deciphered local document to the parser.
    static void temp_parsingxml(const std::string& obj);
    /// Parses `dataObj` as XML into `xmlObj` and reads it into the record.
    static void ParseJson();
    /// Does nothing.
    static void readDataLocally();
    /// Unscrambles an identifier (a fixed pair swap; its own inverse); "" under 5 characters.
    static std::string decryptID(const std::string& val);

    // ------------------------------------------------------------ record reader

    /// Reads every "IDs" element of `xmlObj` into the record and advances the kind.
    static void getIDs();
    /// Replaces placement `mp_id`'s order with the comma-separated tokens of the string.
    static void setdata_orderstring(int mp_id, const std::string& settempadorderstring);

    // ------------------------------------------------------------ utilities

    /// Package name of an address: the last path segment without its extension;
    /// none without "/", or when the last segment has no "." or nothing before it.
    static std::optional<std::string> GetProductName(const std::string& getstringname);
    /// On Android, whether `appname` is installed (any platform error counts as not); false
    /// elsewhere.
    static bool isapppresent(const std::string& appname);
    /// One of the first nine `arrpackages` slots, drawn at random (never the tenth).
    static std::string getaddsurlpackage();
    /// The installation's unique identifier, made once and kept in the settings store.
    static std::string getUniqueID();
    /// Copies AdIDs::StartAppID into the settings store key "StartAppID".
    static void InitializeAllAdNetworks();
    /// Tells `callbackObj` that a rewarded video completed; `amount` is not used.
    static void VideoAdRewardedEvent(int amount);

    /// Calls `visit(name, field)` for every record and control field that holds a
    /// value of its own (not the document holders, `ni` or `callbackObj`).
    template <class Visitor>
    static void for_each_field(Visitor&& visit);

    /// Restores every field to its starting value.
    static void reset();

  private:
    static inline std::shared_ptr<pugi::xml_document> document_;
    static inline engine::RunStateReset reset_{[] { reset(); }};
};

template <class Visitor>
void OrvexAds::for_each_field(Visitor&& visit) {
    visit("ZEB_SDK_Version", ZEB_SDK_Version);
    visit("HaltEverything", HaltEverything);
    visit("isadIDS_loadcounter", isadIDS_loadcounter);
    visit("isDataRead", isDataRead);
    visit("packageName", packageName);
    visit("Current_ScreenOrientation", Current_ScreenOrientation);
    visit("FBloadingFill", FBloadingFill);
    visit("FBpanelFill", FBpanelFill);
    visit("FBSplashFill", FBSplashFill);
    visit("Ad_RoundRobin", Ad_RoundRobin);
    visit("AdmobBigBanner", AdmobBigBanner);
    visit("AdmobBigBannerSplash", AdmobBigBannerSplash);
    visit("AdmobBigBannerLoading", AdmobBigBannerLoading);
    visit("AdmobBigBannerPanel", AdmobBigBannerPanel);
    visit("BannerAd_RoundRobin", BannerAd_RoundRobin);
    visit("AD_DailyRewardFlag", AD_DailyRewardFlag);
    visit("AD_FullScreenHomeFlag", AD_FullScreenHomeFlag);
    visit("AD_WellcomeRewardFlag", AD_WellcomeRewardFlag);
    visit("AD_DisableStartApp", AD_DisableStartApp);
    visit("NativeLocalFlag", NativeLocalFlag);
    visit("AD_NativePopupFlag", AD_NativePopupFlag);
    visit("VideoAd_RoundRobin", VideoAd_RoundRobin);
    visit("RatePanelMainD", RatePanelMainD);
    visit("FBLevelFill", FBLevelFill);
    visit("FBPauseFill", FBPauseFill);
    visit("FBSucessFill", FBSucessFill);
    visit("FBFailFill", FBFailFill);
    visit("FBExitFill", FBExitFill);
    visit("FBClickFill", FBClickFill);
    visit("NativeGameNamePopupList", NativeGameNamePopupList);
    visit("NativeGameLinkPopupList", NativeGameLinkPopupList);
    visit("FBClickFillAdjust", FBClickFillAdjust);
    visit("FBBannerClickFillAdjust", FBBannerClickFillAdjust);
    visit("FBClickLoadingFill", FBClickLoadingFill);
    visit("FBClickPanelFill", FBClickPanelFill);
    visit("FBDelayFill", FBDelayFill);
    visit("FBDelayLoadingFill", FBDelayLoadingFill);
    visit("FBDelayPanelFill", FBDelayPanelFill);
    visit("FBBtnInteractableFill", FBBtnInteractableFill);
    visit("OverrideFlag", OverrideFlag);
    visit("AdmobFill", AdmobFill);
    visit("isBackFilledEnabled", isBackFilledEnabled);
    visit("AD_DisableMopub", AD_DisableMopub);
    visit("CrossPromoPackages", CrossPromoPackages);
    visit("PackageA", PackageA);
    visit("PackageB", PackageB);
    visit("PackageC", PackageC);
    visit("PackageD", PackageD);
    visit("PackageE", PackageE);
    visit("PackageF", PackageF);
    visit("PackageG", PackageG);
    visit("PackageH", PackageH);
    visit("PackageI", PackageI);
    visit("PackageJ", PackageJ);
    visit("DN", DN);
    visit("UR", UR);
    visit("AUR", AUR);
    visit("BannerTopLeftPosition", BannerTopLeftPosition);
    visit("BannerTopRightPosition", BannerTopRightPosition);
    visit("BannerBottomLeftPosition", BannerBottomLeftPosition);
    visit("BannerBottomRightPosition", BannerBottomRightPosition);
    visit("arrpackages", arrpackages);
    visit("arlist", arlist);
    visit("arlistgif", arlistgif);
    visit("arlistfullinster", arlistfullinster);
    visit("GUR", GUR);
}

}  // namespace ZebAdSdk
