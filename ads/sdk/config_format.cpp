#include "ads/sdk/config_format.h"

#include "platform/ads/ad_networks.h"

#include <array>
#include <charconv>
#include <cstdlib>

#include <pugixml.hpp>

#include "ads/sdk/string_cipher.h"

namespace ZebAdSdk::ConfigFormat {
namespace {

constexpr unsigned kLocalOrFull = kLocalDoc | kFullDoc;
constexpr unsigned kAll = kLocalDoc | kFullDoc | kAccountDoc;
constexpr unsigned kRemote = kFullDoc | kAccountDoc;

// "PackageA" ... "PackageE" are also required with back-fill on, but they are
// required in every kind anyway; "FlurryID" is read twice, listed once.
constexpr Attribute kAttributes[] = {
    {"IronSource", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"AppLovin", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"AdmobBanner", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"AdmobBigBanner", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"AdmobNormalBanner", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"AdmobInter", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"LeadboltAppTrackerID", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"HeyZapPublisherKey", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"FlurryID", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"GoogleAnalyticsID", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"UnityAdID", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"StartApp", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"FBAnalyticID", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"FBNativeID", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"FBInterestialID", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"FBBannerID", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"ADmobnative", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"AdmobVideo", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"CBAppID", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"CBSignatureID", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"FBVideoID", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"FBVideoID_AllID", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"FBVideoID_CustomID", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"FBNativeLoadingID", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"FBNativeExitID", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"FBNativeFailID", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"FBNativePauseID", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"FBNativeSuccessID", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"FBNativeFullScreenID", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"FBNative_AllID", kLocalOrFull, Rule::Text, 0, 0, "FBNativeID", false, false, -1},
    {"FBNative_Loading_AllID", kLocalOrFull, Rule::Text, 0, 0, "FBNativeLoadingID", false, false,
     -1},
    {"FBNative_Exit_AllID", kLocalOrFull, Rule::Text, 0, 0, "FBNativeExitID", false, false, -1},
    {"FBNative_Fail_AllID", kLocalOrFull, Rule::Text, 0, 0, "FBNativeFailID", false, false, -1},
    {"FBNative_Pause_AllID", kLocalOrFull, Rule::Text, 0, 0, "FBNativePauseID", false, false, -1},
    {"FBNative_Success_AllID", kLocalOrFull, Rule::Text, 0, 0, "FBNativeSuccessID", false, false,
     -1},
    {"FBNative_CustomID", kLocalOrFull, Rule::Text, 0, 0, "FBNativeID", false, false, -1},
    {"FBNative_Loading_CustomID", kLocalOrFull, Rule::Text, 0, 0, "FBNativeLoadingID", false, false,
     -1},
    {"FBNative_Exit_CustomID", kLocalOrFull, Rule::Text, 0, 0, "FBNativeExitID", false, false, -1},
    {"FBNative_Fail_CustomID", kLocalOrFull, Rule::Text, 0, 0, "FBNativeFailID", false, false, -1},
    {"FBNative_Pause_CustomID", kLocalOrFull, Rule::Text, 0, 0, "FBNativePauseID", false, false,
     -1},
    {"FBNative_Success_CustomID", kLocalOrFull, Rule::Text, 0, 0, "FBNativeSuccessID", false, false,
     -1},
    {"FBInterestial_CustomID", kLocalOrFull, Rule::Text, 0, 0, "FBInterestialID", false, false, -1},
    {"FBInterestial_AllID", kLocalOrFull, Rule::Text, 0, 0, "FBInterestialID", false, false, -1},
    {"FBInterestial_ExitID", kLocalOrFull, Rule::Text, 0, 0, "FBInterestialID", false, false, -1},
    {"FBInterestial_Exit_AllID", kLocalOrFull, Rule::Text, 0, 0, "FBInterestialID", false, false,
     -1},
    {"FBInterestial_Exit_CustomID", kLocalOrFull, Rule::Text, 0, 0, "FBInterestialID", false, false,
     -1},
    {"FBInterestial_PanelID", kLocalOrFull, Rule::Text, 0, 0, "FBInterestialID", false, false, -1},
    {"FBInterestial_Panel_AllID", kLocalOrFull, Rule::Text, 0, 0, "FBInterestialID", false, false,
     -1},
    {"FBInterestial_Panel_CustomID", kLocalOrFull, Rule::Text, 0, 0, "FBInterestialID", false,
     false, -1},
    {"AdmobInter_Custom", kLocalOrFull, Rule::Text, 0, 0, "AdmobInter", false, false, -1},
    {"AdmobInter_High", kLocalOrFull, Rule::Text, 0, 0, "AdmobInter", false, false, -1},
    {"FBLoadingFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBPanelFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBSplashFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"AD_RoundRobin", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"AD_BigBanner", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"AD_BigBannerSplash", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"AD_BigBannerLoading", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"AD_BigBannerPanel", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"AD_BannerRoundRobin", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"AD_DailyReward", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"AD_FullScreenHome", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"AD_WelComeReward", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"DisableStartApp", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"LocalNativePopup", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"NativePopupCount", kLocalOrFull, Rule::PopupCount, 0, 0, "", false, true, -1},
    {"NativeTitle", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"NativeBodyText", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"AD_NativePopup", kFullDoc, Rule::Flag, 0, 0, "", false, false, -1},
    {"adDelay", kFullDoc, Rule::Seconds, 0, 0, "", false, false, -1},
    {"AD_VideoRoundRobin", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"RatePanelMainD", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBLevelFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBPauseFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBSucessFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBFailFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBExitFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBClickFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBClickFillAdjust", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"FBBannerClickAdjust", kLocalOrFull, Rule::Text, 0, 0, "", false, false, -1},
    {"SelectionAdOrder", kLocalOrFull, Rule::OrderString, 0, 0, "", false, false, 0},
    {"GpAdOrder", kLocalOrFull, Rule::OrderString, 0, 0, "", false, false, 1},
    {"ExitAdOrder", kLocalOrFull, Rule::OrderString, 0, 0, "", false, false, 2},
    {"BannerAdOrder", kLocalOrFull, Rule::OrderString, 0, 0, "", false, false, 3},
    {"RewardVideoAdOrder", kLocalOrFull, Rule::OrderString, 0, 0, "", false, false, 4},
    {"NativeAdOrderLoading", kLocalOrFull, Rule::OrderString, 0, 0, "", false, false, 5},
    {"NativeAdOrderSplash", kLocalOrFull, Rule::OrderString, 0, 0, "", false, false, 6},
    {"NativeAdOrderPanal", kLocalOrFull, Rule::OrderString, 0, 0, "", false, false, 7},
    {"SplashAdOrder", kLocalOrFull, Rule::OrderString, 0, 0, "", false, false, 8},
    {"FBClickLoadingFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBClickPanelFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBDelayFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBDelayLoadingFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FBDelayPanelFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"FB_BtnInterActableFill", kLocalOrFull, Rule::Flag, 0, 0, "", false, false, -1},
    {"OverrideFlag", kLocalOrFull, Rule::OverrideFlag, 0, 0, "", false, false, -1},
    {"ADMobFill", kLocalOrFull, Rule::Flag, kLocalOrFull, 0, "", false, false, -1},
    {"BackFillEnabled", kAll, Rule::BackFill, kAll, 0, "", false, false, -1},
    {"PackageA", kAll, Rule::PackageAddress, kAll, 0, "", false, false, -1},
    {"PackageB", kAll, Rule::PackageAddress, kAll, 0, "", false, false, -1},
    {"PackageC", kAll, Rule::PackageAddress, kAll, 0, "", false, false, -1},
    {"PackageD", kAll, Rule::PackageAddress, kAll, 0, "", false, false, -1},
    {"PackageE", kAll, Rule::PackageAddress, kAll, 0, "", false, false, -1},
    {"PackageF", kRemote, Rule::PackageAddress, 0, kRemote, "", true, false, -1},
    {"PackageG", kRemote, Rule::PackageAddress, 0, kRemote, "", true, false, -1},
    {"PackageH", kRemote, Rule::PackageAddress, 0, kRemote, "", true, false, -1},
    {"PackageI", kRemote, Rule::PackageAddress, 0, kRemote, "", true, false, -1},
    {"PackageJ", kRemote, Rule::PackageAddress, 0, kRemote, "", true, false, -1},
    {"GICONUR", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"GICONUR_A", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"GICONUR_B", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"GICONUR_C", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"GICONUR_D", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"GICONUR_E", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"GICONUR_F", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"GICONUR_G", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"GICONUR_H", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"GICONUR_I", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"FullInsterUR_A", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"FullInsterUR_B", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"FullInsterUR_C", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"FullInsterUR_D", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"FullInsterUR_E", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"FullInsterUR_F", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"FullInsterUR_G", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"FullInsterUR_H", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"FullInsterUR_I", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"FullInsterUR_J", kRemote, Rule::PackageAddress, 0, 0, "", true, false, -1},
    {"DN", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"UR", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
    {"AUR", kLocalOrFull, Rule::Text, kLocalOrFull, 0, "", false, false, -1},
};

bool digits_index(std::string_view text, long& index) {
    // The reader asks for "NativeURL" + the decimal index, so "NativeURL01" is never read.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    std::from_chars(text.data(), text.data() + text.size(), index);
    return true;
}

}  // namespace

std::span<const Attribute> attributes() {
    return kAttributes;
}

const Attribute* find(std::string_view name) {
    for (const Attribute& a : kAttributes)
        if (a.name == name) return &a;
    return nullptr;
}

bool is_popup_entry(std::string_view name, long& index, bool& is_name) {
    constexpr std::string_view kName = "NativeGameName", kUrl = "NativeURL";
    if (name.starts_with(kName) && digits_index(name.substr(kName.size()), index)) {
        is_name = true;
        return true;
    }
    if (name.starts_with(kUrl) && digits_index(name.substr(kUrl.size()), index)) {
        is_name = false;
        return true;
    }
    return false;
}

std::vector<std::string_view> placement_tokens(int placement) {
    using platform::ads::AdFormat;
    const AdFormat format = placement == 3                     ? AdFormat::Banner
                            : placement == 4                   ? AdFormat::Rewarded
                            : placement >= 5 && placement <= 7 ? AdFormat::Native
                                                               : AdFormat::Interstitial;
    std::vector<std::string_view> tokens;
    for (const platform::ads::AdNetworkInfo& n : platform::ads::ad_networks())
        if (n.ordered.has(format)) tokens.push_back(n.order_token(format));
    return tokens;
}

bool is_clear_flag(std::string_view value) {
    constexpr std::array<std::string_view, 8> kClear = {"true",  "True",  "TRUE",  "t",
                                                        "false", "False", "FALSE", "f"};
    for (auto c : kClear)
        if (value == c) return true;
    return false;
}

bool has_any(std::string_view value, char lower, char upper) {
    return value.find(lower) != std::string_view::npos ||
           value.find(upper) != std::string_view::npos;
}

bool flag_value(std::string_view value) {
    return has_any(value, 't', 'T');
}

std::optional<bool> override_flag_value(std::string_view value) {
    if (value.empty()) return false;
    if (has_any(value, 't', 'T')) return true;
    if (has_any(value, 'f', 'F')) return false;
    return std::nullopt;
}

std::optional<bool> backfill_value(std::string_view value) {
    if (has_any(value, 't', 'T')) return true;
    if (has_any(value, 'n', 'N')) return false;
    return std::nullopt;
}

CountFault read_popup_count(std::string_view text, long& count) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // One sign only: from_chars would take a second minus itself.
    if (text.empty() || text.front() == '+' || text.front() == '-') return CountFault::NotACount;
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return CountFault::NotACount;
    // Too many digits for a long is far above the limit, not "not a number"; "-0" is 0.
    if (error == std::errc::result_out_of_range)
        return negative ? CountFault::NotACount : CountFault::AboveLimit;
    if (error != std::errc() || (negative && value != 0)) return CountFault::NotACount;
    if (value > kMaxNativePopupCount) return CountFault::AboveLimit;
    count = value;
    return CountFault::None;
}

bool is_seconds_value(std::string_view value) {
    const std::string text(value);
    if (text.empty() || text.find_first_of("xXpP") != std::string::npos) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

std::string decipher_document(const std::string& cipher_text, const std::string& pass_phrase) {
    std::string text = EncryptStringSample::StringCipher::Decrypt(cipher_text, pass_phrase);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw EncryptStringSample::CipherError::wrong_pass_phrase(
            std::string("the deciphered text is not well-formed XML: ") + parsed.description() +
            " at byte " + std::to_string(parsed.offset));
    }
    return text;
}

}  // namespace ZebAdSdk::ConfigFormat
