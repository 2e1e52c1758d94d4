// Each attribute lands in the field the record names for it: a value given in
// a full document (a flag: the opposite of what it reads when absent) must
// reach that field. The reader is a table of rows pointing at fields, so a row
// pointing at its neighbour's field is the fault to catch.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/startup/orveclocal.h"
#include "tests/sdk/config_documents.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace sdk_test;
using ZebAdSdk::AdIDs;
using ZebAdSdk::OrvexAds;

// A flag field with what it reads when its attribute is absent.
struct FlagField {
    bool* field;
    bool absent;
};

struct FieldCase {
    const char* attribute;
    std::variant<AdIDs::Text*, std::string*, FlagField> field;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.attribute;
}

class RecordFieldTest : public SdkTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(RecordFieldTest, TheAttributeLandsInItsField) {
    const FieldCase& c = GetParam();
    const std::string given = std::string("given-") + c.attribute;
    const FlagField* flag = std::get_if<FlagField>(&c.field);
    const std::string value = flag ? (flag->absent ? "false" : "true") : given;
    Orveclocal::xmltype = ZebAdSdk::Global;
    OrvexAds::temp_parsingxml(document(with(minimal_local(), {{c.attribute, value}})));
    if (flag) {
        EXPECT_EQ(*flag->field, !flag->absent);
    } else if (auto* text = std::get_if<AdIDs::Text*>(&c.field)) {
        EXPECT_EQ(**text, given);
    } else {
        EXPECT_EQ(*std::get<std::string*>(c.field), given);
    }
}

FieldCase flag(const char* attribute, bool& field, bool absent) {
    return {attribute, FlagField{&field, absent}};
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RecordFieldTest,
    ::testing::Values(
        FieldCase{"IronSource", &AdIDs::IronSourceId}, FieldCase{"AppLovin", &AdIDs::AppLovinId},
        FieldCase{"AdmobBanner", &AdIDs::AdmobBannerID},
        FieldCase{"AdmobBigBanner", &AdIDs::AdmobBigBannerID},
        FieldCase{"AdmobNormalBanner", &AdIDs::AdmobNormalBannerID},
        FieldCase{"AdmobInter", &AdIDs::AdmobInterID},
        FieldCase{"HeyZapPublisherKey", &AdIDs::HeyZapPublisherKey},
        FieldCase{"FlurryID", &AdIDs::FlurryID}, FieldCase{"FlurryID", &AGameUtils::FLURRY_ID},
        FieldCase{"GoogleAnalyticsID", &AdIDs::GoogleAnalyticsID},
        FieldCase{"UnityAdID", &AdIDs::UnityAdID}, FieldCase{"StartApp", &AdIDs::StartAppID},
        FieldCase{"FBAnalyticID", &AdIDs::FBAnalyticID},
        FieldCase{"FBNativeID", &AdIDs::FBNativeID},
        FieldCase{"FBInterestialID", &AdIDs::FBInterID},
        FieldCase{"FBBannerID", &AdIDs::FBBannerID}, FieldCase{"ADmobnative", &AdIDs::AdmobNative},
        FieldCase{"AdmobVideo", &AdIDs::AdmobVideoID}, FieldCase{"CBAppID", &AdIDs::ChartAppID},
        FieldCase{"CBSignatureID", &AdIDs::ChartSignID}, FieldCase{"FBVideoID", &AdIDs::FBVideoID},
        FieldCase{"FBVideoID_AllID", &AdIDs::FBVideoID_All},
        FieldCase{"FBVideoID_CustomID", &AdIDs::FBVideoID_Custom},
        FieldCase{"FBNativeLoadingID", &AdIDs::FBNativeLoadingID},
        FieldCase{"FBNativeExitID", &AdIDs::FBNativeExitID},
        FieldCase{"FBNativeFailID", &AdIDs::FBNativeFailID},
        FieldCase{"FBNativePauseID", &AdIDs::FBNativePauseID},
        FieldCase{"FBNativeSuccessID", &AdIDs::FBNativeSucessID},
        FieldCase{"FBNativeFullScreenID", &AdIDs::FBNativeFullScreenID},
        FieldCase{"NativeTitle", &AdIDs::NativeTitle},
        FieldCase{"NativeBodyText", &AdIDs::NativeBodyText},
        FieldCase{"adDelay", &AdIDs::AdDelayValue},
        FieldCase{"FBClickFillAdjust", &OrvexAds::FBClickFillAdjust},
        FieldCase{"FBBannerClickAdjust", &OrvexAds::FBBannerClickFillAdjust},
        FieldCase{"DN", &AGameUtils::MORE_APPS_DN}, FieldCase{"UR", &OrvexAds::UR},
        FieldCase{"AUR", &OrvexAds::AUR}, flag("FBLoadingFill", OrvexAds::FBloadingFill, false),
        flag("FBPanelFill", OrvexAds::FBpanelFill, false),
        flag("FBSplashFill", OrvexAds::FBSplashFill, false),
        flag("AD_RoundRobin", OrvexAds::Ad_RoundRobin, false),
        flag("AD_BigBanner", OrvexAds::AdmobBigBanner, false),
        flag("AD_BigBannerSplash", OrvexAds::AdmobBigBannerSplash, true),
        flag("AD_BigBannerLoading", OrvexAds::AdmobBigBannerLoading, true),
        flag("AD_BigBannerPanel", OrvexAds::AdmobBigBannerPanel, true),
        flag("AD_BannerRoundRobin", OrvexAds::BannerAd_RoundRobin, false),
        flag("AD_DailyReward", OrvexAds::AD_DailyRewardFlag, false),
        flag("AD_FullScreenHome", OrvexAds::AD_FullScreenHomeFlag, false),
        flag("AD_WelComeReward", OrvexAds::AD_WellcomeRewardFlag, false),
        flag("DisableStartApp", OrvexAds::AD_DisableStartApp, false),
        flag("LocalNativePopup", OrvexAds::NativeLocalFlag, true),
        flag("AD_NativePopup", OrvexAds::AD_NativePopupFlag, false),
        flag("AD_VideoRoundRobin", OrvexAds::VideoAd_RoundRobin, false),
        flag("RatePanelMainD", OrvexAds::RatePanelMainD, false),
        flag("FBLevelFill", OrvexAds::FBLevelFill, false),
        flag("FBPauseFill", OrvexAds::FBPauseFill, false),
        flag("FBSucessFill", OrvexAds::FBSucessFill, false),
        flag("FBFailFill", OrvexAds::FBFailFill, false),
        flag("FBExitFill", OrvexAds::FBExitFill, false),
        flag("FBClickFill", OrvexAds::FBClickFill, false),
        flag("FBClickLoadingFill", OrvexAds::FBClickLoadingFill, false),
        flag("FBClickPanelFill", OrvexAds::FBClickPanelFill, false),
        flag("FBDelayFill", OrvexAds::FBDelayFill, true),
        flag("FBDelayLoadingFill", OrvexAds::FBDelayLoadingFill, true),
        flag("FBDelayPanelFill", OrvexAds::FBDelayPanelFill, true),
        flag("FB_BtnInterActableFill", OrvexAds::FBBtnInteractableFill, true),
        flag("ADMobFill", OrvexAds::AdmobFill, false)));

}  // namespace
