// The record reader's value rules, one table per rule, on small documents.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/config_error.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "ads/startup/orveclocal.h"
#include "tests/sdk/config_documents.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace sdk_test;
using ZebAdSdk::AdIDs;
using ZebAdSdk::ConfigError;
using ZebAdSdk::OrvexAds;
using ZebAdSdk::XML;

// Feeds small documents to OrvexAds::temp_parsingxml and compares the static fields of AdIDs,
// AGameUtils and OrvexAds with what the rule for an attribute calls for. Documents start from a
// minimal attribute list that is changed through with() and without(), so a test differs from a
// valid document just in the rows it is about. The kind is set before a parse because it selects
// which rows are read and may move on after a success. The larger rules are tables run as
// parameterised suites.
class RecordReaderTest : public SdkTest {
  protected:
    // The kind is set on each call because an earlier successful parse may have moved it; that is
    // what lets a test read two local documents in a row. The fetch counter is left alone, so
    // tests that expect the account step to complete set it to 2 themselves.
    void read_as(XML kind, const Attrs& attrs) {
        Orveclocal::xmltype = kind;
        OrvexAds::temp_parsingxml(document(attrs));
    }
    void read_local(const Attrs& attrs) { read_as(ZebAdSdk::Local, attrs); }

    // The tokens of placement `p` in list order, with their positions checked.
    std::vector<std::string> order_of(int p) {
        std::vector<std::string> out;
        for (const auto& n : OrvexAds::ni.idnetowrk.adnetwork) {
            // Entries of different placements share one list. Those of other placements are
            // skipped, and the position stored in an entry must equal the number of entries
            // already found for p: 0, 1, 2 and so on without gaps.
            if (n.mp_id != p) continue;
            EXPECT_EQ(n.netowrk_adorder, static_cast<int>(out.size())) << "placement " << p;
            out.push_back(n.network_adname);
        }
        return out;
    }
};

TEST_F(RecordReaderTest, MinimalLocalDocumentFillsTheRecordAndAdvancesToAccount) {
    read_local(minimal_local());
    EXPECT_EQ(AdIDs::AdmobBannerID, "banner-1");
    // The document holds "abcdef". The first and last letters stay, while b and c, and d and e,
    // change places, which gives "acbedf".
    EXPECT_EQ(AdIDs::LeadboltAppTrackerID, "acbedf");  // unscrambled
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "ZEB Games");
    EXPECT_EQ(AGameUtils::FLURRY_ID, "flurry-1");
    EXPECT_EQ(OrvexAds::UR, "http://h/full.xml");
    EXPECT_EQ(OrvexAds::AUR, "http://h/account.xml");
    // The five package addresses are joined in the order A to E with '*' between them and none at
    // the end.
    EXPECT_EQ(OrvexAds::CrossPromoPackages,
              "http://h/p/com.a.png*http://h/p/com.b.png*http://h/p/com.c.png*http://h/p/com.d.png*"
              "http://h/p/com.e.png");
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
    EXPECT_TRUE(logged("localadscomplete"));
    EXPECT_EQ(analytics(), (std::vector<std::string>{"facebook:InGame XML Available",
                                                     "usage:InGame XML Available"}));
    EXPECT_EQ(store.get_string("StartAppID"), "startapp-1");
    // The local document never reads the back-fill package lists.
    EXPECT_EQ(OrvexAds::PackageA, "");
}

struct FlagCase {
    const char* value;
    bool expected;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << '"' << c.value << '"';
}

class FlagRuleTest : public RecordReaderTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagRuleTest, TrueExactlyWhenTheValueHoldsALetterT) {
    // The field starts at the opposite of the expected value, so a reader that left it alone would
    // fail the case.
    OrvexAds::AD_DailyRewardFlag = !GetParam().expected;
    read_local(with(minimal_local(), {{"AD_DailyReward", GetParam().value}}));
    EXPECT_EQ(OrvexAds::AD_DailyRewardFlag, GetParam().expected) << '"' << GetParam().value << '"';
}

// A t in upper or lower case anywhere in the value means true, so "not" is true while "yes" and
// "1" are false. An attribute that is present but empty is false too.
INSTANTIATE_TEST_SUITE_P(Values, FlagRuleTest,
                         ::testing::Values(FlagCase{"true", true}, FlagCase{"True", true},
                                           FlagCase{"TRUE", true}, FlagCase{"t", true},
                                           FlagCase{"not", true}, FlagCase{"false", false},
                                           FlagCase{"f", false}, FlagCase{"no", false},
                                           FlagCase{"yes", false}, FlagCase{"1", false},
                                           FlagCase{"", false}));

struct AbsentFlagCase {
    const char* attribute;
    // Points at the static field that the attribute fills, so one test body can set and check a
    // different flag for each row.
    bool* field;
    bool absent;
};

void PrintTo(const AbsentFlagCase& c, std::ostream* os) {
    *os << c.attribute;
}

class AbsentFlagTest : public RecordReaderTest,
                       public ::testing::WithParamInterface<AbsentFlagCase> {};

// Two parses cover both directions. First the field holds the opposite of its default and the
// attribute is absent, so the default must be written. Then the field holds the default and the
// document gives the opposite. For AD_BigBannerSplash, whose default is true, that means: held
// false, absent, becomes true; held true, given "false", becomes false.
TEST_P(AbsentFlagTest, AnAbsentFlagTakesItsDefaultWhateverItHeld) {
    const auto& c = GetParam();
    *c.field = !c.absent;
    read_local(minimal_local());
    EXPECT_EQ(*c.field, c.absent) << c.attribute;
    *c.field = c.absent;
    read_local(with(minimal_local(), {{c.attribute, c.absent ? "false" : "true"}}));
    EXPECT_EQ(*c.field, !c.absent) << c.attribute << " present";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AbsentFlagTest,
    ::testing::Values(AbsentFlagCase{"FBLoadingFill", &OrvexAds::FBloadingFill, false},
                      AbsentFlagCase{"AD_BigBanner", &OrvexAds::AdmobBigBanner, false},
                      AbsentFlagCase{"AD_BigBannerSplash", &OrvexAds::AdmobBigBannerSplash, true},
                      AbsentFlagCase{"AD_BigBannerLoading", &OrvexAds::AdmobBigBannerLoading, true},
                      AbsentFlagCase{"AD_BigBannerPanel", &OrvexAds::AdmobBigBannerPanel, true},
                      AbsentFlagCase{"DisableStartApp", &OrvexAds::AD_DisableStartApp, false},
                      AbsentFlagCase{"FBSucessFill", &OrvexAds::FBSucessFill, false},
                      AbsentFlagCase{"FBDelayFill", &OrvexAds::FBDelayFill, true},
                      AbsentFlagCase{"FBDelayLoadingFill", &OrvexAds::FBDelayLoadingFill, true},
                      AbsentFlagCase{"FBDelayPanelFill", &OrvexAds::FBDelayPanelFill, true},
                      AbsentFlagCase{"FB_BtnInterActableFill", &OrvexAds::FBBtnInteractableFill,
                                     true},
                      AbsentFlagCase{"FBClickPanelFill", &OrvexAds::FBClickPanelFill, false}));

TEST_F(RecordReaderTest, AbsentTextsTakeTheirDefaults) {
    // The first document gives these rows values other than their defaults. Otherwise the second
    // parse could not show that an absent text is set back and not merely left alone.
    read_local(with(
        minimal_local(),
        {{"AppLovin", "x"}, {"CBAppID", "x"}, {"NativeTitle", "x"}, {"FBClickFillAdjust", "7"}}));
    read_local(minimal_local());
    EXPECT_EQ(AdIDs::IronSourceId, "");
    EXPECT_TRUE(logged("!!!!!!!!  Here We Go !!!!!!!"));
    EXPECT_EQ(AdIDs::AppLovinId, "");
    EXPECT_EQ(AdIDs::ChartAppID, "");
    EXPECT_EQ(AdIDs::NativeTitle, "New Game Available");
    EXPECT_EQ(AdIDs::NativeBodyText, "Do you want to download a new version ?");
    // The default is the text "-1", which replaces the "7" of the first document; the field holds
    // text, not a number.
    EXPECT_EQ(OrvexAds::FBClickFillAdjust, "-1");
    EXPECT_EQ(OrvexAds::FBBannerClickFillAdjust, "50");
}

TEST_F(RecordReaderTest, TextIsTakenAsItStandsWithoutTrimming) {
    // Two blanks in front and one behind must survive, since an id is passed on exactly as
    // written. A popup count, in contrast, may have blanks around it.
    read_local(with(minimal_local(), {{"AdmobBanner", "  spaced id "}}));
    EXPECT_EQ(AdIDs::AdmobBannerID, "  spaced id ");
}

TEST_F(RecordReaderTest, UnchangedWhenAbsentRowsKeepEarlierDocumentsValues) {
    read_local(with(
        minimal_local(),
        {{"AdmobVideo", "video-1"}, {"FBVideoID", "fbv-1"}, {"FBNativeFullScreenID", "full-1"}}));
    // The changed loading id proves that the second document was really read. The ids of the first
    // one then stay because these rows write nothing when their attribute is absent.
    read_local(with(minimal_local(), {{"FBNativeLoadingID", "loading-2"}}));
    EXPECT_EQ(AdIDs::AdmobVideoID, "video-1");
    EXPECT_EQ(AdIDs::FBVideoID, "fbv-1");
    EXPECT_EQ(AdIDs::FBNativeFullScreenID, "full-1");
    EXPECT_EQ(AdIDs::FBNativeLoadingID, "loading-2");
    // The field is optional, so a value that was never set differs from one set to an empty text.
    EXPECT_FALSE(AdIDs::FBVideoID_All.has_value());  // never set: still no value
}

struct FallbackCase {
    const char* attribute;
    const char* fallback;
    AdIDs::Text* field;
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.attribute;
}

class FallbackTest : public RecordReaderTest, public ::testing::WithParamInterface<FallbackCase> {};

// The first parse leaves the variant out and expects the base value. The second gives both and
// expects the variant's own value, so the fallback must not win when both are present.
TEST_P(FallbackTest, AnAbsentVariantTakesTheBaseAttributesValue) {
    const auto& c = GetParam();
    read_local(with(minimal_local(), {{c.fallback, "base-value"}}));
    EXPECT_EQ(*c.field, "base-value") << c.attribute;
    read_local(with(minimal_local(), {{c.fallback, "base-value"}, {c.attribute, "own-value"}}));
    EXPECT_EQ(*c.field, "own-value") << c.attribute;
}

// Variants lean on the base of their own group: FBNative_Exit_AllID falls back to FBNativeExitID,
// not to FBNativeID. Several can share a base, as the eight FBInterestial variants do, so a change
// to that base's row reaches all of them.
INSTANTIATE_TEST_SUITE_P(
    Rows, FallbackTest,
    ::testing::Values(
        FallbackCase{"FBNative_AllID", "FBNativeID", &AdIDs::FBNativeID_All},
        FallbackCase{"FBNative_Loading_AllID", "FBNativeLoadingID", &AdIDs::FBNativeLoadingID_All},
        FallbackCase{"FBNative_Exit_AllID", "FBNativeExitID", &AdIDs::FBNativeExitID_All},
        FallbackCase{"FBNative_Fail_AllID", "FBNativeFailID", &AdIDs::FBNativeFailID_All},
        FallbackCase{"FBNative_Pause_AllID", "FBNativePauseID", &AdIDs::FBNativePauseID_All},
        FallbackCase{"FBNative_Success_AllID", "FBNativeSuccessID", &AdIDs::FBNativeSucessID_All},
        FallbackCase{"FBNative_CustomID", "FBNativeID", &AdIDs::FBNativeID_Custom},
        FallbackCase{"FBNative_Loading_CustomID", "FBNativeLoadingID",
                     &AdIDs::FBNativeLoadingID_Custom},
        FallbackCase{"FBNative_Exit_CustomID", "FBNativeExitID", &AdIDs::FBNativeExitID_Custom},
        FallbackCase{"FBNative_Fail_CustomID", "FBNativeFailID", &AdIDs::FBNativeFailID_Custom},
        FallbackCase{"FBNative_Pause_CustomID", "FBNativePauseID", &AdIDs::FBNativePauseID_Custom},
        FallbackCase{"FBNative_Success_CustomID", "FBNativeSuccessID",
                     &AdIDs::FBNativeSucessID_Custom},
        FallbackCase{"FBInterestial_CustomID", "FBInterestialID", &AdIDs::FBInter_CustomID},
        FallbackCase{"FBInterestial_AllID", "FBInterestialID", &AdIDs::FBInter_AllID},
        FallbackCase{"FBInterestial_ExitID", "FBInterestialID", &AdIDs::FBInterExitID},
        FallbackCase{"FBInterestial_Exit_AllID", "FBInterestialID", &AdIDs::FBInterExit_AllID},
        FallbackCase{"FBInterestial_Exit_CustomID", "FBInterestialID",
                     &AdIDs::FBInterExit_CustomID},
        FallbackCase{"FBInterestial_PanelID", "FBInterestialID", &AdIDs::FBInterPanelID},
        FallbackCase{"FBInterestial_Panel_AllID", "FBInterestialID", &AdIDs::FBInterPanel_AllID},
        FallbackCase{"FBInterestial_Panel_CustomID", "FBInterestialID",
                     &AdIDs::FBInterPanel_CustomID},
        FallbackCase{"AdmobInter_Custom", "AdmobInter", &AdIDs::AdmobInter_CustomID},
        FallbackCase{"AdmobInter_High", "AdmobInter", &AdIDs::AdmobInter_HighID}));

TEST_F(RecordReaderTest, AFallbackThatIsAbsentTooEndsTheParseKeepingEarlierRows) {
    // The marker values show how far the parse came: a field still holding "old" was not written.
    AdIDs::FBNativeLoadingID_All = "old";
    AdIDs::FBNativeExitID_All = "old";
    AGameUtils::MORE_APPS_DN = "old";
    try {
        // FBNative_AllID gets a value of its own, so its row succeeds. The next row,
        // FBNative_Loading_AllID, finds neither itself nor its base, and the error names both.
        read_local(with(without(minimal_local(), {"FBNativeLoadingID"}),
                        {{"AdmobBanner", "banner-new"}, {"FBNative_AllID", "all-new"}}));
        FAIL() << "the parse went on";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("\"FBNative_Loading_AllID\""), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("\"FBNativeLoadingID\""), std::string::npos)
            << e.what();
        // Elements are counted from 1 in the message.
        EXPECT_NE(std::string(e.what()).find("IDs element 1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(AdIDs::AdmobBannerID, "banner-new");
    EXPECT_EQ(AdIDs::FBNativeID_All, "all-new");  // the row before
    EXPECT_EQ(AdIDs::FBNativeLoadingID_All, "old");
    EXPECT_EQ(AdIDs::FBNativeExitID_All, "old");  // the row after: never read
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "old");
    // The kind, the stored StartApp id and the analytics events belong to the end of a complete
    // parse. None of them may change when a row fails, although rows already applied are not taken
    // back.
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Local);
    EXPECT_FALSE(store.has_key("StartAppID"));
    EXPECT_TRUE(analytics().empty());
}

struct OverrideCase {
    std::optional<std::string> value;  // nullopt: attribute absent
    bool before;
    bool after;
    const char* warning;  // "" for none
};

void PrintTo(const OverrideCase& c, std::ostream* os) {
    *os << (c.value ? '"' + *c.value + '"' : std::string("absent")) << " over " << c.before;
}

class OverrideFlagTest : public RecordReaderTest,
                         public ::testing::WithParamInterface<OverrideCase> {};

// A value that says true or false, or its first letter, is taken in either case. An unclear value
// such as "x" keeps what the field held. An empty or absent attribute sets it to false and logs
// which of the two it was.
TEST_P(OverrideFlagTest, ThreeWayRule) {
    const auto& c = GetParam();
    OrvexAds::OverrideFlag = c.before;
    read_local(c.value ? with(minimal_local(), {{"OverrideFlag", *c.value}}) : minimal_local());
    EXPECT_EQ(OrvexAds::OverrideFlag, c.after);
    // Looks at the first character of the warning, which is the terminating zero for "", so such a
    // case must find neither message in the log.
    if (*c.warning) {
        EXPECT_TRUE(logged(c.warning));
    } else {
        EXPECT_FALSE(logged("OverrideFlag attribute not found"));
        EXPECT_FALSE(logged("OverrideFlag attribute have no value"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, OverrideFlagTest,
    ::testing::Values(OverrideCase{"true", false, true, ""}, OverrideCase{"T", false, true, ""},
                      OverrideCase{"false", true, false, ""}, OverrideCase{"F", true, false, ""},
                      OverrideCase{"x", true, true, ""}, OverrideCase{"x", false, false, ""},
                      OverrideCase{"", true, false, "OverrideFlag attribute have no value"},
                      OverrideCase{std::nullopt, true, false, "OverrideFlag attribute not found"}));

struct BackFillCase {
    XML kind;
    bool before;
    const char* value;
    bool after;
};

void PrintTo(const BackFillCase& c, std::ostream* os) {
    *os << '"' << c.value << "\" in kind " << c.kind << " over " << c.before;
}

class BackFillRuleTest : public RecordReaderTest,
                         public ::testing::WithParamInterface<BackFillCase> {};

// In a full document "false" does not take back an earlier true, but "no" and "NONE" do. In local
// and account documents the same "false" switches back-fill off. A value with a t, such as "True",
// switches it on.
TEST_P(BackFillRuleTest, OnlyAFullDocumentKeepsAnEarlierTrueForAnUnclearValue) {
    const auto& c = GetParam();
    OrvexAds::isBackFilledEnabled = c.before;
    const Attrs base = c.kind == ZebAdSdk::AGlobal ? minimal_account() : minimal_local();
    // "true" switches the package lists on, which then need all ten packages.
    Attrs attrs = with(base, {{"BackFillEnabled", c.value}});
    // The minimal lists hold PackageA to PackageE; this adds F to J. Supplying them for every case
    // keeps a missing package from ending the parse before the flag can be checked.
    for (char letter = 'F'; letter <= 'J'; ++letter)
        attrs = with(attrs, {{std::string("Package") + letter, "http://h/p/com.x.png"}});
    // Marks a fetched body as received, as init would, since the account case goes through the
    // same code.
    OrvexAds::isadIDS_loadcounter = 2;
    read_as(c.kind, attrs);
    EXPECT_EQ(OrvexAds::isBackFilledEnabled, c.after);
}

INSTANTIATE_TEST_SUITE_P(Values, BackFillRuleTest,
                         ::testing::Values(BackFillCase{ZebAdSdk::Global, true, "false", true},
                                           BackFillCase{ZebAdSdk::AGlobal, true, "false", false},
                                           BackFillCase{ZebAdSdk::Local, true, "false", false},
                                           BackFillCase{ZebAdSdk::Global, false, "false", false},
                                           BackFillCase{ZebAdSdk::Global, true, "no", false},
                                           BackFillCase{ZebAdSdk::Global, true, "NONE", false},
                                           BackFillCase{ZebAdSdk::AGlobal, false, "True", true},
                                           BackFillCase{ZebAdSdk::Global, false, "yes", false}));

// Each required attribute, missing, ends the parse there: the row before it is
// applied and the row after it is not.
struct RequiredCase {
    const char* attribute;
    const char* set_before;  // an attribute read before it, with the field it sets below
    AdIDs::Text* before_field;
};

void PrintTo(const RequiredCase& c, std::ostream* os) {
    *os << c.attribute;
}

class RequiredAttributeTest : public RecordReaderTest,
                              public ::testing::WithParamInterface<RequiredCase> {};

TEST_P(RequiredAttributeTest, MissingEndsTheParseAtItsRow) {
    const auto& c = GetParam();
    // DN and AUR get markers. AUR belongs to the last row, so it must still be "old" whichever
    // attribute is missing, AUR itself included.
    AGameUtils::MORE_APPS_DN = "old";
    OrvexAds::AUR = "old";
    // The attribute under test is taken out and an earlier row is set to "new". That earlier field
    // must change, which separates an end at the missing row from a document refused before a row
    // was applied.
    Attrs attrs = with(without(minimal_local(), {c.attribute}), {{c.set_before, "new"}});
    try {
        read_local(attrs);
        FAIL() << c.attribute << " missing, yet the parse went on";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.attribute + "\""),
                  std::string::npos)
            << e.what();
    }
    if (c.before_field) {
        EXPECT_EQ(*c.before_field, "new") << c.set_before;
    }
    EXPECT_EQ(OrvexAds::AUR, "old");  // the last row: never reached
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Local);
}

// The pairs follow the order in which the reader takes its rows, not the order in the document.
// AppLovin is appended at the end of the element and is still read before AdmobBanner. Moving rows
// in the reader can therefore break a pair here.
INSTANTIATE_TEST_SUITE_P(
    Rows, RequiredAttributeTest,
    ::testing::Values(RequiredCase{"AdmobBanner", "AppLovin", &AdIDs::AppLovinId},
                      RequiredCase{"AdmobInter", "AdmobNormalBanner", &AdIDs::AdmobNormalBannerID},
                      RequiredCase{"LeadboltAppTrackerID", "AdmobInter", &AdIDs::AdmobInterID},
                      RequiredCase{"StartApp", "UnityAdID", &AdIDs::UnityAdID},
                      RequiredCase{"ADmobnative", "FBBannerID", &AdIDs::FBBannerID},
                      RequiredCase{"ADMobFill", "NativeTitle", &AdIDs::NativeTitle},
                      RequiredCase{"BackFillEnabled", "FBBannerID", &AdIDs::FBBannerID},
                      RequiredCase{"PackageC", "NativeBodyText", &AdIDs::NativeBodyText},
                      RequiredCase{"DN", "FBBannerID", &AdIDs::FBBannerID},
                      RequiredCase{"UR", "FBBannerID", &AdIDs::FBBannerID},
                      RequiredCase{"AUR", "FBBannerID", &AdIDs::FBBannerID}));

TEST_F(RecordReaderTest, TheSecondFlurryIdReadFillsTheAnalyticsKeyToo) {
    read_local(with(minimal_local(), {{"FlurryID", "key-7"}}));
    EXPECT_EQ(AdIDs::FlurryID, "key-7");
    EXPECT_EQ(AGameUtils::FLURRY_ID, "key-7");
}

TEST_F(RecordReaderTest, OrderStringKeepsEmptyAndPaddedTokensAsTheyAre) {
    // The text is split at commas and nothing else is done to it. "admob,,fb" gives three tokens
    // with an empty one at position 1, blanks stay part of a token, an empty text gives one empty
    // token, and an unknown name is kept.
    read_local(with(minimal_local(), {{"SelectionAdOrder", "admob,,fb"},
                                      {"GpAdOrder", " fb,admob "},
                                      {"ExitAdOrder", ""},
                                      {"BannerAdOrder", "mystery"}}));
    EXPECT_EQ(order_of(0), (std::vector<std::string>{"admob", "", "fb"}));
    EXPECT_EQ(order_of(1), (std::vector<std::string>{" fb", "admob "}));
    EXPECT_EQ(order_of(2), (std::vector<std::string>{""}));
    EXPECT_EQ(order_of(3), (std::vector<std::string>{"mystery"}));
}

TEST_F(RecordReaderTest, AbsentOrderStringsTakeThePlacementDefaults) {
    read_local(minimal_local());
    EXPECT_EQ(order_of(0), (std::vector<std::string>{"fb", "admob", "unityad", "chartboost",
                                                     "ironsource", "applovin"}));
    EXPECT_EQ(order_of(2),
              (std::vector<std::string>{"fb", "unityad", "chartboost", "ironsource", "applovin"}));
    EXPECT_EQ(order_of(3), (std::vector<std::string>{"admob", "fb", "applovin", "unity"}));
    EXPECT_EQ(order_of(7), (std::vector<std::string>{"fb", "admob"}));
    EXPECT_EQ(order_of(8), (std::vector<std::string>{"startapp", "fb", "admob", "unityad",
                                                     "chartboost", "ironsource", "applovin"}));
    // The total over placements 0 to 8 is 40 entries. It covers the placements not checked one by
    // one above and would also show entries added twice.
    EXPECT_EQ(OrvexAds::ni.idnetowrk.adnetwork.size(), 6u + 6 + 5 + 4 + 6 + 2 + 2 + 2 + 7);
}

TEST_F(RecordReaderTest, ReplacingAPlacementsOrderLeavesNoStaleEntriesAndOthersInPlace) {
    OrvexAds::setdata_orderstring(0, "fb,admob,unityad");
    OrvexAds::setdata_orderstring(4, "admob,fb");
    // Before this call placement 0 has three entries and placement 4 has two. The call takes out
    // the three and appends one, which leaves three in all, with those of placement 4 now in
    // front.
    OrvexAds::setdata_orderstring(0, "startapp");
    EXPECT_EQ(order_of(0), (std::vector<std::string>{"startapp"}));
    EXPECT_EQ(order_of(4), (std::vector<std::string>{"admob", "fb"}));
    // The replaced placement's entries go to the end of the shared list.
    ASSERT_EQ(OrvexAds::ni.idnetowrk.adnetwork.size(), 3u);
    EXPECT_EQ(OrvexAds::ni.idnetowrk.adnetwork.front().mp_id, 4);
    EXPECT_EQ(OrvexAds::ni.idnetowrk.adnetwork.back().mp_id, 0);
}

// Adds what a document needs with back-fill on: ten package addresses, ten full-screen images and
// ten animated icons for the same ten apps. PackageA to PackageE are replaced in place, the rest
// are appended. The three kinds differ in directory and extension, so a mixed-up list shows in the
// address.
Attrs with_backfill_lists(Attrs base) {
    base = with(base, {{"BackFillEnabled", "true"}});
    const char* apps[] = {"com.a", "com.b", "com.c", "com.d", "com.e",
                          "com.f", "com.g", "com.h", "com.i", "com.j"};
    for (int i = 0; i < 10; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        base = with(base,
                    {{"Package" + letter, std::string("http://h/icon/") + apps[i] + ".png"},
                     {"FullInsterUR_" + letter, std::string("http://h/full/") + apps[i] + ".jpg"}});
        // The letters of the animated icons lag one behind those of the packages, because the
        // first has no suffix: i = 0 gives GICONUR for com.a, i = 1 gives GICONUR_A for com.b, and
        // i = 9 gives GICONUR_I for com.j.
        base = with(base, {{i == 0 ? std::string("GICONUR")
                                   : "GICONUR_" + std::string(1, static_cast<char>('A' + i - 1)),
                            std::string("http://h/gif/") + apps[i] + ".gif"}});
    }
    return base;
}

TEST_F(RecordReaderTest, PromotableListsLeaveOutInstalledAppsOnAndroid) {
    // One app from the middle and the last one are installed, so ten addresses become eight and
    // com.c moves up to index 1 in the lists.
    device.set_installed_packages({"com.b", "com.j"});
    OrvexAds::isadIDS_loadcounter = 2;
    read_as(ZebAdSdk::AGlobal, with_backfill_lists(minimal_account()));
    ASSERT_EQ(OrvexAds::arlist.size(), 8u);
    EXPECT_EQ(OrvexAds::arlist[0], "http://h/icon/com.a.png");
    EXPECT_EQ(OrvexAds::arlist[1], "http://h/icon/com.c.png");
    ASSERT_EQ(OrvexAds::arlistgif.size(), 8u);
    EXPECT_EQ(OrvexAds::arlistgif[1], "http://h/gif/com.c.gif");
    EXPECT_EQ(OrvexAds::arlistfullinster.size(), 8u);
    // Being installed keeps an app out of the promotable lists but not out of its own field, which
    // takes the address as the document gives it.
    EXPECT_EQ(OrvexAds::PackageJ, "http://h/icon/com.j.png");
    EXPECT_EQ(OrvexAds::GUR, "http://h/icon/com.j.png");  // the last address examined
    EXPECT_EQ(OrvexAds::arrpackages[0], "");              // only other platforms fill the slots
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Global);
}

TEST_F(RecordReaderTest, OtherPlatformsFillThePackageSlotsAndIgnoreInstalledApps) {
    device.set_platform(platform::RuntimePlatform::Desktop);
    device.set_installed_packages({"com.b"});
    // On this platform the package addresses go to the numbered slots and this list is not
    // written, so a marker put in beforehand must survive. The animated icons are still listed,
    // with all ten entries because installed apps are not left out.
    OrvexAds::arlist = {"stale"};
    read_as(ZebAdSdk::Global, with_backfill_lists(minimal_local()));
    EXPECT_EQ(OrvexAds::arrpackages[1], "http://h/icon/com.b.png");
    EXPECT_EQ(OrvexAds::arrpackages[9], "http://h/icon/com.j.png");
    EXPECT_EQ(OrvexAds::arlistgif.size(), 10u);
    EXPECT_EQ(OrvexAds::arlist, (std::vector<std::string>{"stale"}));
}

TEST_F(RecordReaderTest, AddressesWithoutAPackageNameAreSkippedAndLogged) {
    OrvexAds::isadIDS_loadcounter = 2;
    // The package name is the last part of the path without its extension. The first address has
    // no dot after its last slash, only dots in the host, which must not be taken for an
    // extension; the second has nothing before the dot. Two of ten drop out, which leaves eight.
    read_as(ZebAdSdk::AGlobal, with(with_backfill_lists(minimal_account()),
                                    {{"GICONUR_A", "http://h.example.com/gif/noextension"},
                                     {"GICONUR_B", "http://h/gif/.gif"}}));
    EXPECT_EQ(OrvexAds::arlistgif.size(), 8u);
    bool noted = false;
    for (const auto& line : logs())
        noted |= line.find("http://h.example.com/gif/noextension") != std::string::npos;
    EXPECT_TRUE(noted);
}

TEST_F(RecordReaderTest, BackFillOffLeavesThePackageListsAsTheyWere) {
    OrvexAds::arlistgif = {"earlier"};
    OrvexAds::PackageF = "earlier";
    OrvexAds::isadIDS_loadcounter = 2;
    // The document carries the full lists and only the flag is off, so the unchanged markers show
    // that it is the flag that decides, not the presence of the attributes.
    read_as(ZebAdSdk::AGlobal,
            with(with_backfill_lists(minimal_account()), {{"BackFillEnabled", "false"}}));
    EXPECT_EQ(OrvexAds::arlistgif, (std::vector<std::string>{"earlier"}));
    EXPECT_EQ(OrvexAds::PackageF, "earlier");
}

TEST_F(RecordReaderTest, BackFillOnNeedsAllTenPackages) {
    OrvexAds::isadIDS_loadcounter = 2;
    EXPECT_THROW(
        read_as(ZebAdSdk::AGlobal, without(with_backfill_lists(minimal_account()), {"PackageH"})),
        ConfigError);
    // The packages are read in letter order, so G is already stored when H is found missing. As
    // with other failed rows, what was stored stays and the kind does not move.
    EXPECT_EQ(OrvexAds::PackageG, "http://h/icon/com.g.png");
    EXPECT_EQ(OrvexAds::PackageH, "");
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
}

TEST_F(RecordReaderTest, AccountDocumentReadsOnlyTheCrossPromotionPart) {
    AdIDs::AdmobBannerID = "kept";
    OrvexAds::isadIDS_loadcounter = 2;
    // The extra attributes are ones that a local or full document would apply. An account document
    // does not require them and does not read them when they are there.
    read_as(ZebAdSdk::AGlobal,
            with(minimal_account(), {{"AdmobBanner", "ignored"}, {"UR", "ignored"}}));
    EXPECT_EQ(AdIDs::AdmobBannerID, "kept");
    EXPECT_EQ(OrvexAds::UR, "");
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Global);
    // The finished account step sets the counter back from 2 to 0, so that the fetch of the full
    // document starts from an unrecorded state.
    EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 0);
    EXPECT_TRUE(logged("Acount type complete"));
}

TEST_F(RecordReaderTest, PopupDelayAndNewGameDialogAreReadOnlyFromTheFullDocument) {
    const Attrs attrs = with(minimal_local(), {{"adDelay", "2.5"}, {"AD_NativePopup", "true"}});
    // The same attributes are read twice, first as a local and then as a full document, so the
    // kind alone makes the difference.
    read_local(attrs);
    EXPECT_EQ(AdIDs::AdDelayValue, "1");
    EXPECT_FALSE(OrvexAds::AD_NativePopupFlag);
    read_as(ZebAdSdk::Global, attrs);
    EXPECT_EQ(AdIDs::AdDelayValue, "2.5");
    EXPECT_TRUE(OrvexAds::AD_NativePopupFlag);
    // In a full document an absent delay is set back to "1"; the 2.5 of the document before is not
    // kept.
    read_as(ZebAdSdk::Global, minimal_local());
    EXPECT_EQ(AdIDs::AdDelayValue, "1");
}

TEST_F(RecordReaderTest, NativePopupListWithGapsMayPickEmptyEntries) {
    // The count gives the length of both lists, and an entry the document does not give is an
    // empty text. Entry 0 has a name without a link and entry 1 a link without a name.
    read_local(with(
        minimal_local(),
        {{"NativePopupCount", "2"}, {"NativeGameName0", "Truck"}, {"NativeURL1", "com.taxi"}}));
    EXPECT_EQ(AdIDs::NativePopupCount, 2);
    EXPECT_EQ(OrvexAds::NativeGameNamePopupList, (std::vector<std::string>{"Truck", ""}));
    EXPECT_EQ(OrvexAds::NativeGameLinkPopupList, (std::vector<std::string>{"", "com.taxi"}));
    // The pick is random, so either entry is accepted. Name and link must come from the same
    // index, however: "Truck" together with "com.taxi" would mean two separate draws.
    const bool first = AdIDs::NativeGameName == "Truck" && AdIDs::NativeURL == "";
    const bool second = AdIDs::NativeGameName == "" && AdIDs::NativeURL == "com.taxi";
    EXPECT_TRUE(first || second);
    EXPECT_TRUE(logged("AdIDs.NativePopupCount = 2"));
    EXPECT_TRUE(logged("NativeGameNamePopupList[0] = Truck"));
    EXPECT_TRUE(logged("NativeGameLinkPopupList[1] = com.taxi"));
}

// The largest list a document may hold, among attributes the reader never asks for: every
// entry lands at its own index and is logged in index order, names before links.
TEST_F(RecordReaderTest, LongestNativePopupListIsReadEntryByEntry) {
    constexpr int kCount = 1000;
    Attrs attrs = with(minimal_local(), {{"NativePopupCount", std::to_string(kCount)}});
    std::vector<std::string> names, links, expected_logs;
    for (int i = kCount - 1; i >= 0; --i) {  // written backwards: order in the element is free
        const std::string n = std::to_string(i);
        // Appended directly because the names are known to be new; with() would search the growing
        // list for each of the 3000 attributes.
        attrs.emplace_back("NativeGameName" + n, "Game " + n);
        attrs.emplace_back("NativeURL" + n, "com.game" + n);
        attrs.emplace_back("Unread" + n, n);
    }
    // The expected lists and log lines are built in ascending order, while the attributes were
    // written in descending order. A reader that filled the lists in document order would come out
    // reversed.
    for (int i = 0; i < kCount; ++i) {
        const std::string n = std::to_string(i);
        names.push_back("Game " + n);
        links.push_back("com.game" + n);
        expected_logs.push_back("NativeGameNamePopupList[" + n + "] = Game " + n);
        expected_logs.push_back("NativeGameLinkPopupList[" + n + "] = com.game" + n);
    }
    read_local(attrs);
    EXPECT_EQ(OrvexAds::NativeGameNamePopupList, names);
    EXPECT_EQ(OrvexAds::NativeGameLinkPopupList, links);
    std::vector<std::string> popup_logs;
    // The prefix keeps the entry lines and leaves out the rest of the log, including the line with
    // the count, which begins with AdIDs.
    for (const auto& l : logs())
        if (l.starts_with("NativeGame")) popup_logs.push_back(l);
    EXPECT_EQ(popup_logs, expected_logs);
}

// A name given twice reads as its first occurrence, wherever the second one stands.
TEST_F(RecordReaderTest, RepeatedAttributeNamesReadTheFirst) {
    // The second values are appended with emplace_back, since with() would replace the first ones
    // and leave no repeated name.
    Attrs attrs = with(minimal_local(), {{"NativePopupCount", "1"}, {"NativeURL0", "com.first"}});
    attrs.emplace_back("AdmobBanner", "banner-2");
    attrs.emplace_back("NativeURL0", "com.second");
    // Put in front of the DN that minimal_local already holds, so here the added value is the
    // first occurrence and has to win, while the two appended above have to lose.
    attrs.insert(attrs.begin(), {"DN", "First Games"});
    read_local(attrs);
    EXPECT_EQ(AdIDs::AdmobBannerID, "banner-1");
    EXPECT_EQ(OrvexAds::NativeGameLinkPopupList, (std::vector<std::string>{"com.first"}));
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "First Games");
}

TEST_F(RecordReaderTest, NativePopupPickFollowsTheSeed) {
    Attrs attrs = with(minimal_local(), {{"NativePopupCount", "5"}});
    for (int i = 0; i < 5; ++i)
        attrs = with(attrs, {{"NativeURL" + std::to_string(i), "app" + std::to_string(i)}});
    std::vector<std::string> picks[2];
    for (auto& run : picks) {
        // Seeding anew before each run makes the draws repeat, so two runs of eight parses must
        // pick the same links in the same order.
        ZebAdSdk::UtilsZebSdk::seed(42);
        for (int i = 0; i < 8; ++i) {
            // Read as a full document; the kind stays Global afterwards.
            read_as(ZebAdSdk::Global, attrs);
            run.push_back(*AdIDs::NativeURL);
        }
    }
    EXPECT_EQ(picks[0], picks[1]);
    // More than one distinct pick shows that the draws vary. Without this, a reader that took the
    // same entry each time would pass the comparison above.
    EXPECT_GT(std::set<std::string>(picks[0].begin(), picks[0].end()).size(), 1u);
}

struct CountCase {
    const char* value;
    long expected;  // -1: the parse ends
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << '"' << c.value << '"';
}

class PopupCountTest : public RecordReaderTest, public ::testing::WithParamInterface<CountCase> {};

// A refused count ends the parse before the lists are built and leaves the kind at Local. An
// accepted one sets the length of the list even though this document names no entries, so "3"
// gives three empty texts.
TEST_P(PopupCountTest, CountIsADecimalWithBlanksAndSignAndABound) {
    const auto& c = GetParam();
    const Attrs attrs = with(minimal_local(), {{"NativePopupCount", c.value}});
    if (c.expected < 0) {
        EXPECT_THROW(read_local(attrs), ConfigError) << '"' << c.value << '"';
        EXPECT_TRUE(OrvexAds::NativeGameNamePopupList.empty());
        EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Local);
    } else {
        read_local(attrs);
        EXPECT_EQ(AdIDs::NativePopupCount, c.expected);
        EXPECT_EQ(OrvexAds::NativeGameNamePopupList.size(), static_cast<size_t>(c.expected));
    }
}

// One sign is allowed, so "+2" passes and "+-5" does not, and a sign without digits is no count.
// "-0" is zero and accepted. The bound of 1000 is itself allowed, and a number too large for a
// long is refused like 1001.
INSTANTIATE_TEST_SUITE_P(Values, PopupCountTest,
                         ::testing::Values(CountCase{"3", 3}, CountCase{" +2 ", 2},
                                           CountCase{"-0", 0}, CountCase{"\t4\n", 4},
                                           CountCase{"1000", 1000}, CountCase{"1001", -1},
                                           CountCase{"99999999999999999999", -1},
                                           CountCase{"-1", -1}, CountCase{"1.5", -1},
                                           CountCase{"", -1}, CountCase{"two", -1},
                                           CountCase{"+", -1}, CountCase{"0x10", -1},
                                           CountCase{"--5", -1}, CountCase{"+-5", -1}));

TEST_F(RecordReaderTest, NativePopupSwitchedOffKeepsTheEarlierList) {
    read_local(with(minimal_local(), {{"NativePopupCount", "1"}, {"NativeURL0", "com.kept"}}));
    // "bogus" would end the parse if it were read, so getting through shows that the switch is
    // looked at before the count. The count and the picked link of the first document stay as they
    // were.
    read_local(
        with(minimal_local(), {{"LocalNativePopup", "false"}, {"NativePopupCount", "bogus"}}));
    EXPECT_FALSE(OrvexAds::NativeLocalFlag);
    EXPECT_EQ(AdIDs::NativePopupCount, 1);
    EXPECT_EQ(AdIDs::NativeURL, "com.kept");
}

TEST_F(RecordReaderTest, TwoElementsAreReadUnderSuccessiveKinds) {
    Orveclocal::xmltype = ZebAdSdk::Local;
    // The first element moves the kind from Local to AGlobal in the middle of the parse, and the
    // second is then read by the account rules. It carries ten packages because its back-fill flag
    // makes them required.
    OrvexAds::temp_parsingxml(document({minimal_local(), with_backfill_lists(minimal_account())}));
    // The second element is read as an account document: back-fill is on but,
    // with no fetch recorded, the kind stays at the account step.
    EXPECT_TRUE(OrvexAds::isBackFilledEnabled);
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
    EXPECT_EQ(store.get_string("StartAppID"), "startapp-1");
}

TEST_F(RecordReaderTest, ADocumentWithoutIdsElementsStillCopiesTheStartAppId) {
    // The id is set by hand since this document has no element to supply it. The copy into the
    // store takes place after the elements, so it also happens when there are none, whereas the
    // kind moves on with an element that was read.
    AdIDs::StartAppID = "from-before";
    OrvexAds::temp_parsingxml("<Config><Other AdmobBanner=\"x\"/></Config>");
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Local);
    EXPECT_EQ(store.get_string("StartAppID"), "from-before");
}

TEST_F(RecordReaderTest, ResetRestoresTheStartingRecord) {
    // The document moves the fields away from their starting values. The two flags given as
    // "false" start out true, so the checks after the reset cannot pass by chance.
    read_as(ZebAdSdk::Global,
            with(with_backfill_lists(minimal_local()),
                 {{"AD_BigBannerSplash", "false"}, {"LocalNativePopup", "false"}}));
    engine::reset_run_state();
    // The reset takes the value away altogether and does not leave an empty text, so an id from
    // before the reset looks the same as one never read.
    EXPECT_FALSE(AdIDs::AdmobBannerID.has_value());
    EXPECT_EQ(AdIDs::AdDelayValue, "1");
    EXPECT_TRUE(OrvexAds::AdmobBigBannerSplash);
    EXPECT_TRUE(OrvexAds::NativeLocalFlag);
    // This flag starts out false while the document set it to true, which checks the reset in the
    // other direction.
    EXPECT_FALSE(OrvexAds::AdmobFill);
    EXPECT_TRUE(OrvexAds::ni.idnetowrk.adnetwork.empty());
    EXPECT_TRUE(OrvexAds::arlistgif.empty());
    EXPECT_EQ(OrvexAds::UR, "");
    EXPECT_EQ(OrvexAds::BannerBottomRightPosition, 4);
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Local);
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "");
}

}  // namespace
