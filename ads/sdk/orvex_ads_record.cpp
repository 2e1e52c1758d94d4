// The record reader: one pass over each "IDs" element in the fixed order of
// the format, which matters because a missing required attribute ends the
// document right there, leaving every earlier field set and every later one
// as it was.
#include "ads/sdk/orvex_ads.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/analytics_event.h"
#include "ads/sdk/attribute_index.h"
#include "ads/sdk/config_address.h"
#include "ads/sdk/config_error.h"
#include "ads/sdk/config_format.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "ads/sdk/xml.h"
#include "platform/engine/runtime.h"

namespace ZebAdSdk {
namespace {

namespace format = ConfigFormat;

const char* kind_label(XML kind) {
    switch (kind) {
        case Local:
            return "local";
        case Global:
            return "full";
        case AGlobal:
            return "account";
    }
    return "unknown";
}

// One "IDs" element being read under one document kind.
class ElementReader {
  public:
    ElementReader(pugi::xml_node element, int position, XML kind)
        : element_(element), attributes_(element), position_(position), kind_(kind) {}

    XML kind() const { return kind_; }

    std::optional<std::string> get(std::string_view name) const {
        pugi::xml_attribute a = attributes_.find(name);
        if (!a) return std::nullopt;
        return std::string(a.value());
    }

    std::string required(const char* name) const {
        if (auto v = get(name)) return *v;
        fail(std::string("missing required attribute \"") + name + "\"");
    }

    // An optional attribute whose absence falls back to another one that is then required.
    std::string with_fallback(const char* name, const char* fallback) const {
        if (auto v = get(name)) return *v;
        if (auto v = get(fallback)) return *v;
        fail(std::string("missing required attribute \"") + name + "\" (or its fallback \"" +
             fallback + "\")");
    }

    std::string text_or(const char* name, const char* absent) const {
        auto v = get(name);
        return v ? *v : std::string(absent);
    }

    bool flag_or(const char* name, bool absent) const {
        auto v = get(name);
        return v ? format::flag_value(*v) : absent;
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw ConfigError(what + " in IDs element " + std::to_string(position_) + " (" +
                          kind_label(kind_) + " document, byte " +
                          std::to_string(element_.offset_debug()) + ")");
    }

  private:
    pugi::xml_node element_;
    AttributeIndex attributes_;
    int position_;
    XML kind_;
};

void keep_if_set(AdIDs::Text& field, const ElementReader& r, const char* name) {
    if (auto v = r.get(name)) field = *v;
}

void read_identifiers(const ElementReader& r) {
    if (auto v = r.get("IronSource")) {
        AdIDs::IronSourceId = *v;
    } else {
        AdIDs::IronSourceId = "";
        engine::Debug::Log("!!!!!!!!  Here We Go !!!!!!!");
    }
    AdIDs::AppLovinId = r.text_or("AppLovin", "");
    AdIDs::AdmobBannerID = r.required("AdmobBanner");
    AdIDs::AdmobBigBannerID = r.text_or("AdmobBigBanner", "");
    AdIDs::AdmobNormalBannerID = r.text_or("AdmobNormalBanner", "");
    const std::string admob_inter = r.required("AdmobInter");
    AdIDs::AdmobInterID = admob_inter;
    AdIDs::LeadboltAppTrackerID = OrvexAds::decryptID(r.required("LeadboltAppTrackerID"));
    AdIDs::HeyZapPublisherKey = r.required("HeyZapPublisherKey");
    AdIDs::FlurryID = r.required("FlurryID");
    AdIDs::GoogleAnalyticsID = r.required("GoogleAnalyticsID");
    AdIDs::UnityAdID = r.required("UnityAdID");
    AdIDs::StartAppID = r.required("StartApp");
    AdIDs::FBAnalyticID = r.required("FBAnalyticID");
    const std::string fb_native = r.required("FBNativeID");
    AdIDs::FBNativeID = fb_native;
    const std::string fb_inter = r.required("FBInterestialID");
    AdIDs::FBInterID = fb_inter;
    AdIDs::FBBannerID = r.required("FBBannerID");
    AdIDs::AdmobNative = r.required("ADmobnative");
    keep_if_set(AdIDs::AdmobVideoID, r, "AdmobVideo");
    AdIDs::ChartAppID = r.text_or("CBAppID", "");
    AdIDs::ChartSignID = r.text_or("CBSignatureID", "");
    keep_if_set(AdIDs::FBVideoID, r, "FBVideoID");
    keep_if_set(AdIDs::FBVideoID_All, r, "FBVideoID_AllID");
    keep_if_set(AdIDs::FBVideoID_Custom, r, "FBVideoID_CustomID");
    keep_if_set(AdIDs::FBNativeLoadingID, r, "FBNativeLoadingID");
    keep_if_set(AdIDs::FBNativeExitID, r, "FBNativeExitID");
    keep_if_set(AdIDs::FBNativeFailID, r, "FBNativeFailID");
    keep_if_set(AdIDs::FBNativePauseID, r, "FBNativePauseID");
    keep_if_set(AdIDs::FBNativeSucessID, r, "FBNativeSuccessID");
    keep_if_set(AdIDs::FBNativeFullScreenID, r, "FBNativeFullScreenID");

    // "All" and custom variants fall back to the document's own base identifier.
    AdIDs::FBNativeID_All = r.text_or("FBNative_AllID", fb_native.c_str());
    AdIDs::FBNativeLoadingID_All = r.with_fallback("FBNative_Loading_AllID", "FBNativeLoadingID");
    AdIDs::FBNativeExitID_All = r.with_fallback("FBNative_Exit_AllID", "FBNativeExitID");
    AdIDs::FBNativeFailID_All = r.with_fallback("FBNative_Fail_AllID", "FBNativeFailID");
    AdIDs::FBNativePauseID_All = r.with_fallback("FBNative_Pause_AllID", "FBNativePauseID");
    AdIDs::FBNativeSucessID_All = r.with_fallback("FBNative_Success_AllID", "FBNativeSuccessID");
    AdIDs::FBNativeID_Custom = r.text_or("FBNative_CustomID", fb_native.c_str());
    AdIDs::FBNativeLoadingID_Custom =
        r.with_fallback("FBNative_Loading_CustomID", "FBNativeLoadingID");
    AdIDs::FBNativeExitID_Custom = r.with_fallback("FBNative_Exit_CustomID", "FBNativeExitID");
    AdIDs::FBNativeFailID_Custom = r.with_fallback("FBNative_Fail_CustomID", "FBNativeFailID");
    AdIDs::FBNativePauseID_Custom = r.with_fallback("FBNative_Pause_CustomID", "FBNativePauseID");
    AdIDs::FBNativeSucessID_Custom =
        r.with_fallback("FBNative_Success_CustomID", "FBNativeSuccessID");
    AdIDs::FBInter_CustomID = r.text_or("FBInterestial_CustomID", fb_inter.c_str());
    AdIDs::FBInter_AllID = r.text_or("FBInterestial_AllID", fb_inter.c_str());
    AdIDs::FBInterExitID = r.text_or("FBInterestial_ExitID", fb_inter.c_str());
    AdIDs::FBInterExit_AllID = r.text_or("FBInterestial_Exit_AllID", fb_inter.c_str());
    AdIDs::FBInterExit_CustomID = r.text_or("FBInterestial_Exit_CustomID", fb_inter.c_str());
    AdIDs::FBInterPanelID = r.text_or("FBInterestial_PanelID", fb_inter.c_str());
    AdIDs::FBInterPanel_AllID = r.text_or("FBInterestial_Panel_AllID", fb_inter.c_str());
    AdIDs::FBInterPanel_CustomID = r.text_or("FBInterestial_Panel_CustomID", fb_inter.c_str());
    AdIDs::AdmobInter_CustomID = r.text_or("AdmobInter_Custom", admob_inter.c_str());
    AdIDs::AdmobInter_HighID = r.text_or("AdmobInter_High", admob_inter.c_str());
}

void read_native_popup_list(const ElementReader& r) {
    long count = 0;
    if (auto text = r.get("NativePopupCount")) {
        switch (format::read_popup_count(*text, count)) {
            case format::CountFault::None:
                break;
            case format::CountFault::NotACount:
                r.fail("\"NativePopupCount\" = \"" + *text + "\" is not a non-negative integer");
            case format::CountFault::AboveLimit:
                r.fail("\"NativePopupCount\" = \"" + *text + "\" is above the limit of " +
                       std::to_string(format::kMaxNativePopupCount));
        }
    }
    AdIDs::NativePopupCount = static_cast<int>(count);
    engine::Debug::Log("AdIDs.NativePopupCount = " + std::to_string(count));
    OrvexAds::NativeGameNamePopupList.assign(count, "");
    OrvexAds::NativeGameLinkPopupList.assign(count, "");
    std::string name_key = "NativeGameName", link_key = "NativeURL";
    const std::size_t name_stem = name_key.size(), link_stem = link_key.size();
    for (long i = 0; i < count; ++i) {
        const std::string index = std::to_string(i);
        name_key.replace(name_stem, std::string::npos, index);
        link_key.replace(link_stem, std::string::npos, index);
        if (auto name = r.get(name_key)) {
            std::string& entry = OrvexAds::NativeGameNamePopupList[i];
            entry = std::move(*name);
            engine::Debug::Log("NativeGameNamePopupList[" + index + "] = " + entry);
        }
        if (auto link = r.get(link_key)) {
            std::string& entry = OrvexAds::NativeGameLinkPopupList[i];
            entry = std::move(*link);
            engine::Debug::Log("NativeGameLinkPopupList[" + index + "] = " + entry);
        }
    }
    if (count > 0) {
        std::uniform_int_distribution<long> pick(0, count - 1);
        const long chosen = pick(UtilsZebSdk::random());
        AdIDs::NativeURL = OrvexAds::NativeGameLinkPopupList[chosen];
        AdIDs::NativeGameName = OrvexAds::NativeGameNamePopupList[chosen];
    }
}

void read_switches(const ElementReader& r) {
    OrvexAds::FBloadingFill = r.flag_or("FBLoadingFill", false);
    OrvexAds::FBpanelFill = r.flag_or("FBPanelFill", false);
    OrvexAds::FBSplashFill = r.flag_or("FBSplashFill", false);
    OrvexAds::Ad_RoundRobin = r.flag_or("AD_RoundRobin", false);
    OrvexAds::AdmobBigBanner = r.flag_or("AD_BigBanner", false);
    OrvexAds::AdmobBigBannerSplash = r.flag_or("AD_BigBannerSplash", true);
    OrvexAds::AdmobBigBannerLoading = r.flag_or("AD_BigBannerLoading", true);
    OrvexAds::AdmobBigBannerPanel = r.flag_or("AD_BigBannerPanel", true);
    OrvexAds::BannerAd_RoundRobin = r.flag_or("AD_BannerRoundRobin", false);
    OrvexAds::AD_DailyRewardFlag = r.flag_or("AD_DailyReward", false);
    OrvexAds::AD_FullScreenHomeFlag = r.flag_or("AD_FullScreenHome", false);
    OrvexAds::AD_WellcomeRewardFlag = r.flag_or("AD_WelComeReward", false);
    OrvexAds::AD_DisableStartApp = r.flag_or("DisableStartApp", false);
    OrvexAds::NativeLocalFlag = r.flag_or("LocalNativePopup", true);
    if (OrvexAds::NativeLocalFlag) read_native_popup_list(r);
    AdIDs::NativeTitle = r.text_or("NativeTitle", "New Game Available");
    AdIDs::NativeBodyText = r.text_or("NativeBodyText", "Do you want to download a new version ?");
    if (r.kind() == Global) {
        OrvexAds::AD_NativePopupFlag = r.flag_or("AD_NativePopup", false);
        AdIDs::AdDelayValue = r.text_or("adDelay", "1");
    }
    OrvexAds::VideoAd_RoundRobin = r.flag_or("AD_VideoRoundRobin", false);
    OrvexAds::RatePanelMainD = r.flag_or("RatePanelMainD", false);
    OrvexAds::FBLevelFill = r.flag_or("FBLevelFill", false);
    OrvexAds::FBPauseFill = r.flag_or("FBPauseFill", false);
    OrvexAds::FBSucessFill = r.flag_or("FBSucessFill", false);
    OrvexAds::FBFailFill = r.flag_or("FBFailFill", false);
    OrvexAds::FBExitFill = r.flag_or("FBExitFill", false);
    OrvexAds::FBClickFill = r.flag_or("FBClickFill", false);
    OrvexAds::FBClickFillAdjust = r.text_or("FBClickFillAdjust", "-1");
    OrvexAds::FBBannerClickFillAdjust = r.text_or("FBBannerClickAdjust", "50");

    OrvexAds::setdata_orderstring(
        0, r.text_or("SelectionAdOrder", "fb,admob,unityad,chartboost,ironsource,applovin"));
    OrvexAds::setdata_orderstring(
        1, r.text_or("GpAdOrder", "fb,admob,unityad,chartboost,ironsource,applovin"));
    OrvexAds::setdata_orderstring(
        2, r.text_or("ExitAdOrder", "fb,unityad,chartboost,ironsource,applovin"));
    OrvexAds::setdata_orderstring(3, r.text_or("BannerAdOrder", "admob,fb,applovin,unity"));
    OrvexAds::setdata_orderstring(
        4, r.text_or("RewardVideoAdOrder", "admob,fb,unityad,chartboost,ironsource,applovin"));
    OrvexAds::setdata_orderstring(5, r.text_or("NativeAdOrderLoading", "fb,admob"));
    OrvexAds::setdata_orderstring(6, r.text_or("NativeAdOrderSplash", "fb,admob"));
    OrvexAds::setdata_orderstring(7, r.text_or("NativeAdOrderPanal", "fb,admob"));
    OrvexAds::setdata_orderstring(
        8, r.text_or("SplashAdOrder", "startapp,fb,admob,unityad,chartboost,ironsource,applovin"));

    OrvexAds::FBClickLoadingFill = r.flag_or("FBClickLoadingFill", false);
    OrvexAds::FBClickPanelFill = r.flag_or("FBClickPanelFill", false);
    OrvexAds::FBDelayFill = r.flag_or("FBDelayFill", true);
    OrvexAds::FBDelayLoadingFill = r.flag_or("FBDelayLoadingFill", true);
    OrvexAds::FBDelayPanelFill = r.flag_or("FBDelayPanelFill", true);
    OrvexAds::FBBtnInteractableFill = r.flag_or("FB_BtnInterActableFill", true);

    if (auto v = r.get("OverrideFlag")) {
        if (v->empty()) engine::Debug::Log("OverrideFlag attribute have no value");
        // Neither true nor false: the switch keeps what an earlier document set.
        if (auto on = format::override_flag_value(*v)) OrvexAds::OverrideFlag = *on;
    } else {
        OrvexAds::OverrideFlag = false;
        engine::Debug::Log("OverrideFlag attribute not found");
    }
    OrvexAds::AdmobFill = format::flag_value(r.required("ADMobFill"));
}

// Keeps the addresses whose app is not on the device; an address that names no
// package cannot be checked or cached, so it is left out.
void fill_promotable(std::vector<std::string>& list, const ElementReader& r,
                     std::initializer_list<const char*> names) {
    list.clear();
    for (const char* name : names) {
        auto value = r.get(name);
        if (!value) continue;
        OrvexAds::GUR = *value;
        auto package = OrvexAds::GetProductName(*value);
        if (!package) {
            engine::Debug::Log(
                std::string("Cross-promotion address without a package name skipped (") + name +
                "): " + ConfigAddress::shown(*value));
            continue;
        }
        if (!OrvexAds::isapppresent(*package)) list.push_back(*value);
    }
}

void read_cross_promotion(const ElementReader& r) {
    const std::string backfill = r.required("BackFillEnabled");
    if (auto on = format::backfill_value(backfill)) {
        OrvexAds::isBackFilledEnabled = *on;
    } else if (!(r.kind() == Global && OrvexAds::isBackFilledEnabled)) {
        // An unclear value never switches house ads on, but a full document
        // cannot switch off what the account document switched on.
        OrvexAds::isBackFilledEnabled = false;
    }

    std::string joined = r.required("PackageA");
    for (const char* name : {"PackageB", "PackageC", "PackageD", "PackageE"})
        joined += "*" + r.required(name);
    OrvexAds::CrossPromoPackages = joined;

    if (r.kind() == Local || !format::flag_value(backfill)) return;

    std::string* fields[] = {&OrvexAds::PackageA, &OrvexAds::PackageB, &OrvexAds::PackageC,
                             &OrvexAds::PackageD, &OrvexAds::PackageE, &OrvexAds::PackageF,
                             &OrvexAds::PackageG, &OrvexAds::PackageH, &OrvexAds::PackageI,
                             &OrvexAds::PackageJ};
    static constexpr const char* kPackages[] = {"PackageA", "PackageB", "PackageC", "PackageD",
                                                "PackageE", "PackageF", "PackageG", "PackageH",
                                                "PackageI", "PackageJ"};
    for (int i = 0; i < 10; ++i) *fields[i] = r.required(kPackages[i]);

    fill_promotable(OrvexAds::arlistgif, r,
                    {"GICONUR", "GICONUR_A", "GICONUR_B", "GICONUR_C", "GICONUR_D", "GICONUR_E",
                     "GICONUR_F", "GICONUR_G", "GICONUR_H", "GICONUR_I"});
    fill_promotable(
        OrvexAds::arlistfullinster, r,
        {"FullInsterUR_A", "FullInsterUR_B", "FullInsterUR_C", "FullInsterUR_D", "FullInsterUR_E",
         "FullInsterUR_F", "FullInsterUR_G", "FullInsterUR_H", "FullInsterUR_I", "FullInsterUR_J"});
    if (engine::Application::platform() == platform::RuntimePlatform::Android) {
        fill_promotable(OrvexAds::arlist, r,
                        {"PackageA", "PackageB", "PackageC", "PackageD", "PackageE", "PackageF",
                         "PackageG", "PackageH", "PackageI", "PackageJ"});
    } else {
        for (int i = 0; i < 10; ++i) OrvexAds::arrpackages[i] = *fields[i];
    }
}

void read_addresses(const ElementReader& r) {
    AGameUtils::MORE_APPS_DN = r.required("DN");
    AGameUtils::FLURRY_ID = r.required("FlurryID");
    OrvexAds::UR = r.required("UR");
    OrvexAds::AUR = r.required("AUR");
}

void advance_kind() {
    switch (DocumentKind::expected) {
        case Global:
            engine::Debug::Log("Globalxml type complete");
            record_analytics_event("OnlineGame XML Available");
            break;
        case Local:
            DocumentKind::expected = AGlobal;
            engine::Debug::Log("localadscomplete");
            record_analytics_event("InGame XML Available");
            break;
        case AGlobal:
            // Only an account document that came by fetch moves the sequence on.
            if (OrvexAds::isadIDS_loadcounter != 0) {
                DocumentKind::expected = Global;
                OrvexAds::isadIDS_loadcounter = 0;
                engine::Debug::Log("Acount type complete");
                record_analytics_event("Account XML Available");
            }
            break;
    }
}

}  // namespace

void OrvexAds::getIDs() {
    int position = 0;
    for (pugi::xml_node element : xmlObj.children("IDs")) {
        const ElementReader r(element, ++position, DocumentKind::expected);
        const bool local_or_full = r.kind() == Local || r.kind() == Global;
        if (local_or_full) {
            read_identifiers(r);
            read_switches(r);
        }
        read_cross_promotion(r);
        if (local_or_full) read_addresses(r);
        advance_kind();
        UtilsZebSdk::Log(CrossPromoPackages.value_or(""));
    }
    InitializeAllAdNetworks();
}

void OrvexAds::setdata_orderstring(int mp_id, const std::string& settempadorderstring) {
    std::erase_if(ni.idnetowrk.adnetwork, [mp_id](const ADNetwork& n) { return n.mp_id == mp_id; });
    int position = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = settempadorderstring.find(',', start);
        const std::size_t length = comma == std::string::npos ? std::string::npos : comma - start;
        ni.addata(mp_id, settempadorderstring.substr(start, length), position++);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

}  // namespace ZebAdSdk
