/*
 * Describes the attributes of the configuration documents in one compile-time table and interprets
 * the texts found in them. A row of kReads ties an attribute name to the document kinds that carry
 * it, a target, a rule for its text and what happens when it is absent. Rows stand in reading
 * order and a name may recur, so kAttributes is derived from them with one row per name, and
 * static assertions stop the build when rows contradict each other. The functions below the tables
 * keep no state: they look rows up, interpret flags, counts and seconds, and check a deciphered
 * document.
 */
#include "ads/sdk/config_format.h"

#include "platform/ads/ad_networks.h"

#include <array>
#include <charconv>
#include <cstdlib>

#include <pugixml.hpp>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/record_parse.h"
#include "ads/sdk/string_cipher.h"

namespace ZebAdSdk::ConfigFormat {
namespace {

namespace parse = RecordParse;

// Sets of document kinds, one bit per kind. A row with this set is not read from the account
// document, which takes part only in rows that name kAccountDoc, directly or through kAll or
// kRemote.
constexpr unsigned kLocalOrFull = kLocalDoc | kFullDoc;
constexpr unsigned kAll = kLocalDoc | kFullDoc | kAccountDoc;
constexpr unsigned kRemote = kFullDoc | kAccountDoc;

// The field's type picks the overload, so a row cannot pair a bool field with a text target. Each
// overload sets one member of Into and leaves the others at their defaults. The address of a
// static field is a constant, which lets the table be constexpr.
constexpr Into to(std::optional<std::string>& field) {
    return {.text = &field};
}
constexpr Into to(std::string& field) {
    return {.plain = &field};
}
constexpr Into to(bool& field) {
    return {.flag = &field};
}
// Names a RecordParse entry instead of a field's address, as the IronSource and package slot rows
// do.
constexpr Into by(Parse parse) {
    return {.parse = parse};
}

// The shapes most rows share; a row of any other shape is written out in full.

// A text the local and the full document must carry.
constexpr Attribute needed(std::string_view name, Into into) {
    // The kinds that read the attribute are also the kinds that require it, so no default is
    // given.
    return {.name = name, .kinds = kLocalOrFull, .into = into, .required = kLocalOrFull};
}
// A text of the local and the full document, `absent` when not given.
constexpr Attribute text(std::string_view name, Into into, std::string_view absent) {
    // The default is written as attribute text, not as a converted value: FBBannerClickAdjust gets
    // "50" and FBClickFillAdjust "-1".
    return {.name = name, .kinds = kLocalOrFull, .into = into, .absent_value = absent};
}
// A text of the local and the full document that an absent attribute leaves as it was.
constexpr Attribute kept(std::string_view name, Into into) {
    return {.name = name, .kinds = kLocalOrFull, .into = into, .absent = Absent::Keep};
}
// A variant identifier that takes its base's value when not given.
constexpr Attribute variant(std::string_view name, std::string_view base, Into into) {
    // `base` is the name of another attribute, not a field: FBNative_AllID falls back to
    // FBNativeID. The base rows stand above their variants in kReads; keep it so when adding one.
    return {.name = name, .kinds = kLocalOrFull, .into = into, .fallback = base};
}
// The default is given as text so that it suits the same rule as a written value: under flag_value
// "true" holds a "t" and gives true, while "false" holds none and gives false.
constexpr Attribute flag(std::string_view name, bool& field, bool absent) {
    return {.name = name,
            .kinds = kLocalOrFull,
            .rule = Rule::Flag,
            .into = to(field),
            .absent_value = absent ? "true" : "false"};
}
// Sets no `into`, because the placement number says where the list goes. placement_tokens uses the
// same numbers, so renumbering a row here means changing the format choice there.
constexpr Attribute order(std::string_view name, int placement, std::string_view absent) {
    return {.name = name,
            .kinds = kLocalOrFull,
            .rule = Rule::OrderString,
            .absent_value = absent,
            .placement = placement};
}
// A package address of the remote documents that back-fill needs.
constexpr Attribute back_fill_package(std::string_view name, Into into) {
    // Uses `required_if_backfill` rather than `required`, so a remote document without back-fill
    // may leave the address out. For PackageA to PackageE the earlier cross-promotion rows require
    // the attribute regardless.
    return {.name = name,
            .kinds = kRemote,
            .rule = Rule::PackageAddress,
            .into = into,
            .required_if_backfill = kRemote,
            .only_if_backfill = true};
}
// An address of a promotable list of the remote documents; the first row empties the list.
constexpr Attribute promotable(std::string_view name, std::vector<std::string>& list,
                               bool first = false) {
    // Pass `first` only for the topmost row of a list. Set on a later row, it would throw away the
    // addresses that the rows above had added.
    return {.name = name,
            .kinds = kRemote,
            .rule = Rule::PackageAddress,
            .into = {.list = &list, .starts_list = first},
            .absent = Absent::Tell,
            .only_if_backfill = true};
}
using A = AdIDs;
using O = OrvexAds;

// Row order is reading order, so moving a row changes behaviour. BackFillEnabled stands above the
// rows marked `only_if_backfill`. One attribute may feed several targets: PackageA has three rows,
// for the cross-promotion list, for O::PackageA and for the package slots, and FlurryID has two.
// The topmost row of a name is the one that represents it in kAttributes, so it must carry the
// widest kinds and requirements.
constexpr Attribute kReads[] = {
    {.name = "IronSource",
     .kinds = kLocalOrFull,
     .into = by(parse::iron_source),
     .absent = Absent::Tell},
    text("AppLovin", to(A::AppLovinId), ""),
    needed("AdmobBanner", to(A::AdmobBannerID)),
    text("AdmobBigBanner", to(A::AdmobBigBannerID), ""),
    text("AdmobNormalBanner", to(A::AdmobNormalBannerID), ""),
    needed("AdmobInter", to(A::AdmobInterID)),
    needed("LeadboltAppTrackerID", by(parse::unscrambled_tracker)),
    needed("HeyZapPublisherKey", to(A::HeyZapPublisherKey)),
    needed("FlurryID", to(A::FlurryID)),
    needed("GoogleAnalyticsID", to(A::GoogleAnalyticsID)),
    needed("UnityAdID", to(A::UnityAdID)),
    needed("StartApp", to(A::StartAppID)),
    needed("FBAnalyticID", to(A::FBAnalyticID)),
    needed("FBNativeID", to(A::FBNativeID)),
    needed("FBInterestialID", to(A::FBInterID)),
    needed("FBBannerID", to(A::FBBannerID)),
    needed("ADmobnative", to(A::AdmobNative)),
    kept("AdmobVideo", to(A::AdmobVideoID)),
    text("CBAppID", to(A::ChartAppID), ""),
    text("CBSignatureID", to(A::ChartSignID), ""),
    kept("FBVideoID", to(A::FBVideoID)),
    kept("FBVideoID_AllID", to(A::FBVideoID_All)),
    kept("FBVideoID_CustomID", to(A::FBVideoID_Custom)),
    kept("FBNativeLoadingID", to(A::FBNativeLoadingID)),
    kept("FBNativeExitID", to(A::FBNativeExitID)),
    kept("FBNativeFailID", to(A::FBNativeFailID)),
    kept("FBNativePauseID", to(A::FBNativePauseID)),
    kept("FBNativeSuccessID", to(A::FBNativeSucessID)),
    kept("FBNativeFullScreenID", to(A::FBNativeFullScreenID)),
    variant("FBNative_AllID", "FBNativeID", to(A::FBNativeID_All)),
    variant("FBNative_Loading_AllID", "FBNativeLoadingID", to(A::FBNativeLoadingID_All)),
    variant("FBNative_Exit_AllID", "FBNativeExitID", to(A::FBNativeExitID_All)),
    variant("FBNative_Fail_AllID", "FBNativeFailID", to(A::FBNativeFailID_All)),
    variant("FBNative_Pause_AllID", "FBNativePauseID", to(A::FBNativePauseID_All)),
    variant("FBNative_Success_AllID", "FBNativeSuccessID", to(A::FBNativeSucessID_All)),
    variant("FBNative_CustomID", "FBNativeID", to(A::FBNativeID_Custom)),
    variant("FBNative_Loading_CustomID", "FBNativeLoadingID", to(A::FBNativeLoadingID_Custom)),
    variant("FBNative_Exit_CustomID", "FBNativeExitID", to(A::FBNativeExitID_Custom)),
    variant("FBNative_Fail_CustomID", "FBNativeFailID", to(A::FBNativeFailID_Custom)),
    variant("FBNative_Pause_CustomID", "FBNativePauseID", to(A::FBNativePauseID_Custom)),
    variant("FBNative_Success_CustomID", "FBNativeSuccessID", to(A::FBNativeSucessID_Custom)),
    variant("FBInterestial_CustomID", "FBInterestialID", to(A::FBInter_CustomID)),
    variant("FBInterestial_AllID", "FBInterestialID", to(A::FBInter_AllID)),
    variant("FBInterestial_ExitID", "FBInterestialID", to(A::FBInterExitID)),
    variant("FBInterestial_Exit_AllID", "FBInterestialID", to(A::FBInterExit_AllID)),
    variant("FBInterestial_Exit_CustomID", "FBInterestialID", to(A::FBInterExit_CustomID)),
    variant("FBInterestial_PanelID", "FBInterestialID", to(A::FBInterPanelID)),
    variant("FBInterestial_Panel_AllID", "FBInterestialID", to(A::FBInterPanel_AllID)),
    variant("FBInterestial_Panel_CustomID", "FBInterestialID", to(A::FBInterPanel_CustomID)),
    variant("AdmobInter_Custom", "AdmobInter", to(A::AdmobInter_CustomID)),
    variant("AdmobInter_High", "AdmobInter", to(A::AdmobInter_HighID)),
    flag("FBLoadingFill", O::FBloadingFill, false),
    flag("FBPanelFill", O::FBpanelFill, false),
    flag("FBSplashFill", O::FBSplashFill, false),
    flag("AD_RoundRobin", O::Ad_RoundRobin, false),
    flag("AD_BigBanner", O::AdmobBigBanner, false),
    flag("AD_BigBannerSplash", O::AdmobBigBannerSplash, true),
    flag("AD_BigBannerLoading", O::AdmobBigBannerLoading, true),
    flag("AD_BigBannerPanel", O::AdmobBigBannerPanel, true),
    flag("AD_BannerRoundRobin", O::BannerAd_RoundRobin, false),
    flag("AD_DailyReward", O::AD_DailyRewardFlag, false),
    flag("AD_FullScreenHome", O::AD_FullScreenHomeFlag, false),
    flag("AD_WelComeReward", O::AD_WellcomeRewardFlag, false),
    flag("DisableStartApp", O::AD_DisableStartApp, false),
    flag("LocalNativePopup", O::NativeLocalFlag, true),
    {.name = "NativePopupCount",
     .kinds = kLocalOrFull,
     .rule = Rule::PopupCount,
     .into = by(parse::native_popup_list),
     .absent_value = "0",
     .only_if_native_popup = true},
    text("NativeTitle", to(A::NativeTitle), "New Game Available"),
    text("NativeBodyText", to(A::NativeBodyText), "Do you want to download a new version ?"),
    {.name = "AD_NativePopup",
     .kinds = kFullDoc,
     .rule = Rule::Flag,
     .into = to(O::AD_NativePopupFlag),
     .absent_value = "false"},
    {.name = "adDelay",
     .kinds = kFullDoc,
     .rule = Rule::Seconds,
     .into = to(A::AdDelayValue),
     .absent_value = "1"},
    flag("AD_VideoRoundRobin", O::VideoAd_RoundRobin, false),
    flag("RatePanelMainD", O::RatePanelMainD, false),
    flag("FBLevelFill", O::FBLevelFill, false),
    flag("FBPauseFill", O::FBPauseFill, false),
    flag("FBSucessFill", O::FBSucessFill, false),
    flag("FBFailFill", O::FBFailFill, false),
    flag("FBExitFill", O::FBExitFill, false),
    flag("FBClickFill", O::FBClickFill, false),
    text("FBClickFillAdjust", to(O::FBClickFillAdjust), "-1"),
    text("FBBannerClickAdjust", to(O::FBBannerClickFillAdjust), "50"),
    order("SelectionAdOrder", 0, "fb,admob,unityad,chartboost,ironsource,applovin"),
    order("GpAdOrder", 1, "fb,admob,unityad,chartboost,ironsource,applovin"),
    order("ExitAdOrder", 2, "fb,unityad,chartboost,ironsource,applovin"),
    order("BannerAdOrder", 3, "admob,fb,applovin,unity"),
    order("RewardVideoAdOrder", 4, "admob,fb,unityad,chartboost,ironsource,applovin"),
    order("NativeAdOrderLoading", 5, "fb,admob"),
    order("NativeAdOrderSplash", 6, "fb,admob"),
    order("NativeAdOrderPanal", 7, "fb,admob"),
    order("SplashAdOrder", 8, "startapp,fb,admob,unityad,chartboost,ironsource,applovin"),
    flag("FBClickLoadingFill", O::FBClickLoadingFill, false),
    flag("FBClickPanelFill", O::FBClickPanelFill, false),
    flag("FBDelayFill", O::FBDelayFill, true),
    flag("FBDelayLoadingFill", O::FBDelayLoadingFill, true),
    flag("FBDelayPanelFill", O::FBDelayPanelFill, true),
    flag("FB_BtnInterActableFill", O::FBBtnInteractableFill, true),
    {.name = "OverrideFlag",
     .kinds = kLocalOrFull,
     .rule = Rule::OverrideFlag,
     .into = by(parse::override_flag),
     .absent = Absent::Tell},
    {.name = "ADMobFill",
     .kinds = kLocalOrFull,
     .rule = Rule::Flag,
     .into = to(O::AdmobFill),
     .required = kLocalOrFull},
    // The cross-promotion part, which the account document reads too.
    {.name = "BackFillEnabled",
     .kinds = kAll,
     .rule = Rule::BackFill,
     .into = by(parse::back_fill),
     .required = kAll},
    {.name = "PackageA",
     .kinds = kAll,
     .rule = Rule::PackageAddress,
     .into = by(parse::cross_promo_package),
     .required = kAll},
    {.name = "PackageB",
     .kinds = kAll,
     .rule = Rule::PackageAddress,
     .into = by(parse::cross_promo_package),
     .required = kAll},
    {.name = "PackageC",
     .kinds = kAll,
     .rule = Rule::PackageAddress,
     .into = by(parse::cross_promo_package),
     .required = kAll},
    {.name = "PackageD",
     .kinds = kAll,
     .rule = Rule::PackageAddress,
     .into = by(parse::cross_promo_package),
     .required = kAll},
    {.name = "PackageE",
     .kinds = kAll,
     .rule = Rule::PackageAddress,
     .into = by(parse::cross_promo_package),
     .required = kAll},
    back_fill_package("PackageA", to(O::PackageA)),
    back_fill_package("PackageB", to(O::PackageB)),
    back_fill_package("PackageC", to(O::PackageC)),
    back_fill_package("PackageD", to(O::PackageD)),
    back_fill_package("PackageE", to(O::PackageE)),
    back_fill_package("PackageF", to(O::PackageF)),
    back_fill_package("PackageG", to(O::PackageG)),
    back_fill_package("PackageH", to(O::PackageH)),
    back_fill_package("PackageI", to(O::PackageI)),
    back_fill_package("PackageJ", to(O::PackageJ)),
    promotable("GICONUR", O::arlistgif, true),
    promotable("GICONUR_A", O::arlistgif),
    promotable("GICONUR_B", O::arlistgif),
    promotable("GICONUR_C", O::arlistgif),
    promotable("GICONUR_D", O::arlistgif),
    promotable("GICONUR_E", O::arlistgif),
    promotable("GICONUR_F", O::arlistgif),
    promotable("GICONUR_G", O::arlistgif),
    promotable("GICONUR_H", O::arlistgif),
    promotable("GICONUR_I", O::arlistgif),
    promotable("FullInsterUR_A", O::arlistfullinster, true),
    promotable("FullInsterUR_B", O::arlistfullinster),
    promotable("FullInsterUR_C", O::arlistfullinster),
    promotable("FullInsterUR_D", O::arlistfullinster),
    promotable("FullInsterUR_E", O::arlistfullinster),
    promotable("FullInsterUR_F", O::arlistfullinster),
    promotable("FullInsterUR_G", O::arlistfullinster),
    promotable("FullInsterUR_H", O::arlistfullinster),
    promotable("FullInsterUR_I", O::arlistfullinster),
    promotable("FullInsterUR_J", O::arlistfullinster),
    back_fill_package("PackageA", by(parse::package_slot)),
    back_fill_package("PackageB", by(parse::package_slot)),
    back_fill_package("PackageC", by(parse::package_slot)),
    back_fill_package("PackageD", by(parse::package_slot)),
    back_fill_package("PackageE", by(parse::package_slot)),
    back_fill_package("PackageF", by(parse::package_slot)),
    back_fill_package("PackageG", by(parse::package_slot)),
    back_fill_package("PackageH", by(parse::package_slot)),
    back_fill_package("PackageI", by(parse::package_slot)),
    back_fill_package("PackageJ", by(parse::package_slot)),
    // The addresses, read last.
    needed("DN", to(AGameUtils::MORE_APPS_DN)),
    needed("FlurryID", to(AGameUtils::FLURRY_ID)),
    needed("UR", to(O::UR)),
    needed("AUR", to(O::AUR)),
};

// Looks for the same name in the rows above. Row 0 has none above it and is a first read; the
// second and third PackageA rows are not.
constexpr bool is_first_read(std::size_t i) {
    for (std::size_t j = 0; j < i; ++j)
        if (kReads[j].name == kReads[i].name) return false;
    return true;
}

// Needs no bounds check: row i matches itself, so the search stops at i at the latest.
constexpr std::size_t first_read_of(std::size_t i) {
    std::size_t j = 0;
    while (kReads[j].name != kReads[i].name) ++j;
    return j;
}

// True when `bits` is a subset of `of`. kFullDoc lies within kLocalOrFull, but kAll does not lie
// within kRemote, because the local bit is left over.
constexpr bool within(unsigned bits, unsigned of) {
    return (bits & ~of) == 0;
}

// What the lint and the documents go by is each attribute's first read, so no later read may
// be read where the first is not or be required where the first is not.
constexpr bool later_reads_ask_no_more() {
    // First reads are not skipped; compared with themselves they pass.
    for (std::size_t i = 0; i < std::size(kReads); ++i) {
        const Attribute& later = kReads[i];
        // For a required-under-back-fill read, it is enough that the first read is required
        // outright. The second PackageA row asks for kRemote under back-fill, and the first
        // already requires kAll, which covers it.
        const Attribute& first = kReads[first_read_of(i)];
        if (!within(later.kinds, first.kinds) || !within(later.required, first.required) ||
            !within(later.required_if_backfill, first.required | first.required_if_backfill))
            return false;
    }
    return true;
}
// Must hold before kAttributes is of use: that table drops the later rows, so a stricter demand in
// one of them would go unseen by code that consults find().
static_assert(later_reads_ask_no_more());

// An order string goes to its placement's list and nothing else does. (That every other row
// has one place in the record is a test: under the sanitizers an address is no constant.)
constexpr bool orders_name_their_placement() {
    // The test works both ways: an order row needs a placement of 0 or more, and a row of another
    // rule must keep the negative default. A plain text row given placement 2 would fail the
    // build.
    for (const Attribute& a : kReads)
        if ((a.rule == Rule::OrderString) != (a.placement >= 0)) return false;
    return true;
}
static_assert(orders_name_their_placement());

// Counted separately because an array's size must be known before it can be filled. Each first
// read adds 1 and each repeat adds 0.
constexpr std::size_t kAttributeCount = [] {
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::size(kReads); ++i) n += is_first_read(i);
    return n;
}();

// Uses the same test as the count, so `n` ends exactly at the array's size. Rows keep their
// relative order, and a repeated name keeps its topmost row: of the three PackageA rows, the
// cross-promotion one stays.
constexpr std::array<Attribute, kAttributeCount> kAttributes = [] {
    std::array<Attribute, kAttributeCount> out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::size(kReads); ++i)
        if (is_first_read(i)) out[n++] = kReads[i];
    return out;
}();

// Accepts "0" and "12", but not "", "01" or "1a". Nine digits at most keep the value at or below
// 999999999, which fits even a 32-bit long. `index` is left untouched on failure.
bool digits_index(std::string_view text, long& index) {
    // The reader asks for "NativeURL" + the decimal index, so "NativeURL01" is never read.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return false;
    // Checked by hand because from_chars would accept a leading minus and would stop quietly at a
    // stray character, reading "12a" as 12.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // The result needs no check: the text is now known to be one to nine digits.
    std::from_chars(text.data(), text.data() + text.size(), index);
    return true;
}

}  // namespace

// Includes repeated names, for a caller that carries out the reads in order. The span refers to
// static storage and stays valid throughout the run.
std::span<const Attribute> reads() {
    return kReads;
}

// Holds one row per name, for a caller that asks which attributes exist rather than how to fill
// the record.
std::span<const Attribute> attributes() {
    return kAttributes;
}

// The match is exact, including case, and an unknown name gives null. For a repeated name the row
// describes its first read, so do not take its `into` as the sole target.
const Attribute* find(std::string_view name) {
    for (const Attribute& a : kAttributes)
        if (a.name == name) return &a;
    return nullptr;
}

// Recognises the numbered popup attributes, which have no rows in the table because their number
// varies. "NativeURL12" gives index 12 with `is_name` false; "NativeURL" alone has no index and is
// refused. Both outputs are written only when the result is true.
bool is_popup_entry(std::string_view name, long& index, bool& is_name) {
    constexpr std::string_view kName = "NativeGameName", kUrl = "NativeURL";
    if (name.starts_with(kName) && digits_index(name.substr(kName.size()), index)) {
        is_name = true;
        return true;
    }
    // The two prefixes differ at their seventh letter, so a name can match one at most and the
    // order of the tests does not matter.
    if (name.starts_with(kUrl) && digits_index(name.substr(kUrl.size()), index)) {
        is_name = false;
        return true;
    }
    return false;
}

std::vector<std::string_view> placement_tokens(int placement) {
    using platform::ads::AdFormat;
    // The numbers are those of the order rows in kReads: 3 is BannerAdOrder, 4 RewardVideoAdOrder
    // and 5 to 7 the native orders. Any other number, 0, 1, 2 and 8 among them, counts as
    // interstitial.
    const AdFormat format = placement == 3                     ? AdFormat::Banner
                            : placement == 4                   ? AdFormat::Rewarded
                            : placement >= 5 && placement <= 7 ? AdFormat::Native
                                                               : AdFormat::Interstitial;
    std::vector<std::string_view> tokens;
    // Tokens come out in the order of ad_networks(), not in a placement's default order. The token
    // is asked for by format because a network's spelling may depend on it: the default banner
    // order writes "unity" where the others write "unityad".
    for (const platform::ads::AdNetworkInfo& n : platform::ads::ad_networks())
        if (n.ordered.has(format)) tokens.push_back(n.order_token(format));
    return tokens;
}

// Tells whether the spelling is one of eight exact forms, not what the flag's value is. flag_value
// is looser: "tRUE" is true there but is not a clear flag here.
bool is_clear_flag(std::string_view value) {
    constexpr std::array<std::string_view, 8> kClear = {"true",  "True",  "TRUE",  "t",
                                                        "false", "False", "FALSE", "f"};
    for (auto c : kClear)
        if (value == c) return true;
    return false;
}

// Passing both cases explicitly makes the search ignore case without depending on the locale.
bool has_any(std::string_view value, char lower, char upper) {
    return value.find(lower) != std::string_view::npos ||
           value.find(upper) != std::string_view::npos;
}

// Cannot fail: a text without a "t" or "T" is false, so "1" and the empty text both give false.
bool flag_value(std::string_view value) {
    return has_any(value, 't', 'T');
}

// Unlike flag_value this can report an unreadable text: "1" has neither letter and gives nullopt,
// while an empty text is a plain false. The "t" test comes first, so it wins when both letters
// occur.
std::optional<bool> override_flag_value(std::string_view value) {
    if (value.empty()) return false;
    if (has_any(value, 't', 'T')) return true;
    if (has_any(value, 'f', 'F')) return false;
    return std::nullopt;
}

// The false case goes by "n", not "f", so "no" gives false and "false" gives nullopt. An empty
// text gives nullopt too, unlike in override_flag_value. Here again "t" is tested first.
std::optional<bool> backfill_value(std::string_view value) {
    if (has_any(value, 't', 'T')) return true;
    if (has_any(value, 'n', 'N')) return false;
    return std::nullopt;
}

// Reads a whole number with optional blanks around it and one optional sign. " +3 " reads as 3 if
// the limit allows it, "-3" and "3x" are NotACount. `count` is written only when the result is
// None, so a caller's earlier value survives a fault.
CountFault read_popup_count(std::string_view text, long& count) {
    // Covers the space and the codes from tab to carriage return, whatever the locale.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // The sign is taken off by hand because from_chars does not accept a "+". The minus is
    // remembered for the checks further down.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // One sign only: from_chars would take a second minus itself.
    if (text.empty() || text.front() == '+' || text.front() == '-') return CountFault::NotACount;
    long value = 0;
    // When the number is too large, from_chars still moves `end` past the digits but leaves
    // `value` at 0, so `value` means nothing until `error` has been looked at.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comes before the range check so that a long run of digits followed by a letter is NotACount
    // rather than AboveLimit.
    if (end != text.data() + text.size()) return CountFault::NotACount;
    // Too many digits for a long is far above the limit, not "not a number"; "-0" is 0.
    if (error == std::errc::result_out_of_range)
        return negative ? CountFault::NotACount : CountFault::AboveLimit;
    if (error != std::errc() || (negative && value != 0)) return CountFault::NotACount;
    // The limit itself is still accepted.
    if (value > kMaxNativePopupCount) return CountFault::AboveLimit;
    count = value;
    return CountFault::None;
}

// Accepts what strtod reads to the very end: "1.5" passes, "2s" does not. The letters x and p are
// refused beforehand because strtod also takes hexadecimal forms such as "0x1p3".
bool is_seconds_value(std::string_view value) {
    // Copied because strtod needs a terminating null, which a string_view does not promise.
    const std::string text(value);
    if (text.empty() || text.find_first_of("xXpP") != std::string::npos) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // If strtod converts nothing, `end` stays at the start, and since the text is not empty the
    // comparison fails. A null character inside the text also stops it short.
    return end == text.c_str() + text.size();
}

// Returns the deciphered text itself; the parse is only a test, and its tree is dropped on return,
// so a caller that wants the elements parses again. An exception from Decrypt passes through
// unchanged.
std::string decipher_document(const std::string& cipher_text, const std::string& pass_phrase) {
    std::string text = EncryptStringSample::StringCipher::Decrypt(cipher_text, pass_phrase);
    pugi::xml_document document;
    // load_buffer works on its own copy, so `text` is still intact when returned; the in-place
    // variant would modify it. Naming UTF-8 turns off pugixml's guessing of the encoding.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    // Text that is not XML is reported as a wrong pass phrase, with the parser's reason and byte
    // offset to tell a damaged document from a wrong key. Text without a root element, the empty
    // text included, fails here too.
    if (!parsed) {
        throw EncryptStringSample::CipherError::wrong_pass_phrase(
            std::string("the deciphered text is not well-formed XML: ") + parsed.description() +
            " at byte " + std::to_string(parsed.offset));
    }
    return text;
}

}  // namespace ZebAdSdk::ConfigFormat
