// The control side: the three documents of a run in order, the halt when
// offline, the one-account-document rule and what a failure leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/sdk/ad_ids.h"
#include "ads/sdk/config_error.h"
#include "ads/sdk/network_handler.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/string_cipher.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "ads/startup/orveclocal.h"
#include "platform/engine/game_object.h"
#include "tests/sdk/config_documents.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace sdk_test;
using EncryptStringSample::CipherError;
using EncryptStringSample::StringCipher;
using ZebAdSdk::AdIDs;
using ZebAdSdk::OrvexAds;

// Takes the SDK's static state through the documents of a run and checks what a step leaves
// behind. The local document is parsed straight from plain text, while account and full documents
// enter as cipher text through OrvexAds::init, which records the fetch in isadIDS_loadcounter,
// deciphers and parses. Orveclocal::xmltype links the steps: it moves from Local to AGlobal to
// Global and decides how the next text is read. The last tests begin one step earlier, at
// setConfig, which halts when offline and otherwise starts a fetch through a NetworkHandler.
std::string enciphered(const Attrs& attrs) {
    return StringCipher::Encrypt(document(attrs), kTestPassphrase);
}

class DocumentSequenceTest : public SdkTest {
  protected:
    void SetUp() override { ZebAdSdk::UtilsZebSdk::isDebugOn = true; }

    // Goes past init, so no fetch is recorded and the counter stays at 0.
    void read_local_document() { OrvexAds::temp_parsingxml(document(minimal_local())); }
    // A full document needs the same attributes as a local one here; the banner value is a marker
    // that tells which document was read last.
    Attrs full_document(const std::string& banner) {
        return with(minimal_local(), {{"AdmobBanner", banner}});
    }
};

TEST_F(DocumentSequenceTest, LocalAccountAndFullDocumentsAdvanceTheKind) {
    read_local_document();
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
    EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 0);

    // The single letter "t" already switches back-fill on. That makes PackageF to PackageJ
    // required as well, which minimal_account does not carry, so they are added here.
    OrvexAds::init(enciphered(with(minimal_account(), {{"BackFillEnabled", "t"},
                                                       {"PackageF", "http://h/p/com.f.png"},
                                                       {"PackageG", "http://h/p/com.g.png"},
                                                       {"PackageH", "http://h/p/com.h.png"},
                                                       {"PackageI", "http://h/p/com.i.png"},
                                                       {"PackageJ", "http://h/p/com.j.png"}})));
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Global);
    EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 0);  // the account step hands over to the full fetch
    EXPECT_TRUE(OrvexAds::isBackFilledEnabled);
    EXPECT_TRUE(logged("Acount type complete"));

    OrvexAds::init(enciphered(full_document("banner-full")));
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Global);
    // Unlike the account step, the full document leaves the counter at the 2 that init recorded.
    EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 2);
    EXPECT_EQ(AdIDs::AdmobBannerID, "banner-full");
    EXPECT_TRUE(logged("Globalxml type complete"));
    EXPECT_EQ(analytics(),
              (std::vector<std::string>{
                  "facebook:InGame XML Available", "usage:InGame XML Available",
                  "facebook:Account XML Available", "usage:Account XML Available",
                  "facebook:OnlineGame XML Available", "usage:OnlineGame XML Available"}));
    EXPECT_TRUE(sdk_logged("Successfully Read::::"));
}

TEST_F(DocumentSequenceTest, ASecondFullDocumentIsParsedToo) {
    // Starting at the Global kind skips the first two documents. The kind stays Global after a
    // full document, so the second one is read under the same rules and overwrites the first
    // banner.
    Orveclocal::xmltype = ZebAdSdk::Global;
    OrvexAds::init(enciphered(full_document("first")));
    OrvexAds::init(enciphered(full_document("second")));
    EXPECT_EQ(AdIDs::AdmobBannerID, "second");
    EXPECT_FALSE(sdk_logged("Data Already Set..."));
}

TEST_F(DocumentSequenceTest, ASecondAccountDocumentIsIgnored) {
    read_local_document();
    // An account document that reaches the parser without a fetch leaves the kind where it is...
    OrvexAds::setDataObj(
        document(with(minimal_account(), {{"PackageA", "http://h/p/com.first.png"}})));
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
    EXPECT_TRUE(OrvexAds::isDataRead);
    // ...and the one that then comes by fetch is turned away.
    OrvexAds::init(
        enciphered(with(minimal_account(), {{"PackageA", "http://h/p/com.second.png"}})));
    EXPECT_TRUE(sdk_logged("Data Already Set..."));
    EXPECT_NE(OrvexAds::CrossPromoPackages->find("com.first"), std::string::npos);
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
    // init records the arrived body before it looks at whether account data is already there, so
    // even a document that is turned away leaves 2.
    EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 2);
}

TEST_F(DocumentSequenceTest, AFailedFetchIsRecordedAndKeepsTheRecord) {
    read_local_document();
    // nullopt stands for a fetch that brought no text. It is recorded as 1, against 2 for a body
    // that arrived, and nothing is parsed or thrown.
    OrvexAds::init(std::nullopt);
    EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 1);
    EXPECT_EQ(AdIDs::AdmobBannerID, "banner-1");
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
}

TEST_F(DocumentSequenceTest, WrongPassPhraseStopsBeforeTheParse) {
    read_local_document();
    // The document itself is complete and valid, so the pass phrase is the one thing that can stop
    // it.
    const std::string other =
        StringCipher::Encrypt(document(minimal_account()), "AnotherPass12345");
    try {
        OrvexAds::init(other);
        // About 1 in 256 wrong pass phrases passes the padding check; the XML then fails.
        ADD_FAILURE() << "a document under another pass phrase was read";
    } catch (const CipherError&) {
    } catch (const ZebAdSdk::ConfigError&) {
    }
    EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 2);  // set before deciphering
    EXPECT_FALSE(OrvexAds::isDataRead);
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
    EXPECT_FALSE(sdk_logged("Setting Data for Parsing."));
}

TEST_F(DocumentSequenceTest, TextThatIsNoCipherTextThrows) {
    EXPECT_THROW(OrvexAds::init("not base64 at all!"), CipherError);
    // An empty text is not the same as no text: nullopt is recorded as a failed fetch, while ""
    // goes to the deciphering and throws.
    EXPECT_THROW(OrvexAds::init(""), CipherError);
}

TEST_F(DocumentSequenceTest, AFailureInsideTheParseKeepsWhatWasSetAndGoesNoFurther) {
    read_local_document();
    // The local document has already sent its analytics events. They are cleared so that the empty
    // list expected at the end speaks for the failed document alone.
    engine.events().clear_recorded();
    // Overwrites the value that the local parse stored. A completed parse would copy the StartApp
    // id over this marker, so finding it unchanged shows that the final step was not reached.
    store.set_string("StartAppID", "kept");
    EXPECT_THROW(OrvexAds::init(enciphered(with(without(minimal_account(), {"PackageD"}),
                                                {{"BackFillEnabled", "true"}}))),
                 ZebAdSdk::ConfigError);
    EXPECT_TRUE(OrvexAds::isBackFilledEnabled);  // read before the missing package
    EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 2);
    // Set before the parse begins, so it stays true although the parse threw.
    EXPECT_TRUE(OrvexAds::isDataRead);
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
    EXPECT_EQ(store.get_string("StartAppID"), "kept");
    EXPECT_FALSE(sdk_logged("Successfully Read::::"));
    EXPECT_TRUE(analytics().empty());
}

TEST_F(DocumentSequenceTest, XmlThatDoesNotParseThrowsAndKeepsTheKind) {
    // The IDs element is not closed before the closing Config tag, so the text is not well formed.
    // An empty text is refused as well, unlike a well-formed document that merely has no IDs
    // elements.
    EXPECT_THROW(OrvexAds::temp_parsingxml("<Config><IDs AdmobBanner=\"x\"></Config>"),
                 ZebAdSdk::ConfigError);
    EXPECT_THROW(OrvexAds::temp_parsingxml(""), ZebAdSdk::ConfigError);
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Local);
}

TEST_F(DocumentSequenceTest, OfflineSetConfigGivesTheRemoteConfigurationUp) {
    device.set_online(false);
    engine::GameObject& controller_object = engine.create_object("Orveclocal");
    auto& controller = controller_object.add_component<Orveclocal>();
    // setConfig finds the controller through this static pointer, and through it the panel that it
    // has to hide when offline.
    Orveclocal::Orveclocal_ins = &controller;
    engine::GameObject& panel = engine.create_object("panelhomead");
    controller.panelhomead = &panel;
    Orveclocal::xmltype = ZebAdSdk::AGlobal;
    OrvexAds::AUR = "http://127.0.0.1:1/account.xml";

    auto handler = std::make_shared<ZebAdSdk::NetworkHandler>(&controller);
    OrvexAds::setConfig(false, "com.zebgames.citybus.driver", "City Bus Driver", "1", *handler,
                        OrvexAds::ScreenOrientation_Landscape);
    EXPECT_TRUE(OrvexAds::HaltEverything);
    EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 1);
    EXPECT_FALSE(panel.active_self());
    EXPECT_FALSE(ZebAdSdk::UtilsZebSdk::isDebugOn);
    EXPECT_TRUE(logged("ZEB SDK::Version 3.4 Updated on 30/9/2015"));
    EXPECT_TRUE(logged("ZEB SDK::Internet not Available. Dont Expect any ads."));
    EXPECT_TRUE(web.requested().empty());
    // Still empty because the halt comes before an address is chosen. AppName below has no value
    // for the same reason: the application's details are stored later than the online check.
    EXPECT_EQ(handler->url, "");
    EXPECT_FALSE(AdIDs::AppName.has_value());

    // Even a body that arrives later is not looked at.
    OrvexAds::init(enciphered(minimal_account()));
    OrvexAds::setDataObj(document(minimal_account()));
    // Still 1 and not 2: the halt is looked at before an arriving body is recorded.
    EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 1);
    EXPECT_FALSE(OrvexAds::CrossPromoPackages.has_value());
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::AGlobal);
}

TEST_F(DocumentSequenceTest, OfflineSetConfigWithoutAStartUpControllerDoesNotCrash) {
    device.set_online(false);
    auto handler = std::make_shared<ZebAdSdk::NetworkHandler>(nullptr);
    // No controller is registered and the handler has no receiver, so the halt must cope with both
    // being null. The orientation is stored even though the SDK halts.
    OrvexAds::setConfig(true, "pkg", "name", "1", *handler, 2);
    EXPECT_TRUE(OrvexAds::HaltEverything);
    EXPECT_EQ(OrvexAds::Current_ScreenOrientation, 2);
}

TEST_F(DocumentSequenceTest, OnlineSetConfigFetchesTheAddressOfTheCurrentKind) {
    engine::GameObject& object = engine.create_object("Orveclocal");
    auto& controller = object.add_component<Orveclocal>();
    Orveclocal::xmltype = ZebAdSdk::AGlobal;
    OrvexAds::AUR = "http://127.0.0.1:1/config/account.xml";
    // The canned answer must be in place before setConfig, which issues the request itself: the
    // address is already in the requested list before a frame has run.
    web.respond(OrvexAds::AUR, enciphered(minimal_account()));
    auto handler = std::make_shared<ZebAdSdk::NetworkHandler>(&controller);
    OrvexAds::setConfig(true, "com.zebgames.citybus.driver", "City Bus Driver", "1", *handler,
                        OrvexAds::ScreenOrientation_Landscape);
    EXPECT_FALSE(OrvexAds::HaltEverything);
    EXPECT_EQ(web.requested(), (std::vector<std::string>{"http://127.0.0.1:1/config/account.xml"}));
    EXPECT_EQ(OrvexAds::packageName, "com.zebgames.citybus.driver");
    EXPECT_EQ(AdIDs::AppName, "City Bus Driver");
    EXPECT_EQ(AdIDs::AppBundleID, "1");
    EXPECT_TRUE(sdk_logged("URL is: http://127.0.0.1:1/config/account.xml"));

    // The receiver pointer is cleared on delivery, which ends the loop early; the bound of five
    // frames keeps a lost delivery from hanging the test.
    for (int i = 0; i < 5 && handler->networkDelegate; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(OrvexAds::CrossPromoPackages->substr(0, 20), "http://h/p/com.a.png");
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Global);
    EXPECT_EQ(handler->networkDelegate, nullptr);
}

}  // namespace
