// The document state machine: which document comes next, whether it may be
// parsed, and what a failure leaves behind. The record reader itself lives in
// orvex_ads_record.cpp.
#include "ads/sdk/orvex_ads.h"

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/config_error.h"
#include "ads/sdk/network_handler.h"
#include "ads/sdk/string_cipher.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "ads/sdk/xml.h"
#include "ads/sdk/zeb_network_handler_delegate.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace ZebAdSdk {

void OrvexAds::setConfig(bool debugMode, const std::string& mpackageName,
                         const std::string& AppName, const std::string& AppBundleVersion,
                         NetworkHandler& networkHandObj, int screen_Orientation) {
    Current_ScreenOrientation = screen_Orientation;
    engine::Debug::Log("ZEB SDK::" + ZEB_SDK_Version);
    HaltEverything = !UtilsZebSdk::isInternetConnected();
    UtilsZebSdk::isDebugOn = debugMode;
    if (HaltEverything) {
        isadIDS_loadcounter = 1;
        // The start-up scene may not be up (or may have no panel) when this runs.
        if (networkHandObj.networkDelegate) networkHandObj.networkDelegate->hide_home_ad_panel();
        engine::Debug::Log("ZEB SDK::Internet not Available. Dont Expect any ads.");
        return;
    }
    networkHandObj.seturl();
    packageName = mpackageName;
    networkHandObj.Package(mpackageName);
    AdIDs::AppName = AppName;
    AdIDs::AppBundleID = AppBundleVersion;
}

void OrvexAds::init(const std::optional<std::string>& data) {
    if (HaltEverything) return;
    if (data) {
        // Set before deciphering: the start-up controller only needs to know a body came.
        isadIDS_loadcounter = 2;
        setDataObj(EncryptStringSample::StringCipher::Decrypt(*data, AGameUtils::Cipher_Passwords));
    } else {
        isadIDS_loadcounter = 1;
    }
}

void OrvexAds::setDataObj(const std::string& obj) {
    // Full documents always pass; only a second account document is turned away.
    if (DocumentKind::expected == Global) isDataRead = false;
    if (HaltEverything) return;
    UtilsZebSdk::Log("Setting Data for Parsing.");
    if (isDataRead) {
        UtilsZebSdk::Log("Data Already Set...");
        return;
    }
    dataObj = obj;
    isDataRead = true;
    ParseJson();
    UtilsZebSdk::Log("Successfully Read::::");
}

void OrvexAds::temp_parsingxml(const std::string& obj) {
    dataObj = obj;
    ParseJson();
}

void OrvexAds::ParseJson() {
    auto document = std::make_shared<pugi::xml_document>();
    const std::string& text = dataObj ? *dataObj : std::string();
    const pugi::xml_parse_result parsed =
        document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw ConfigError(std::string("configuration XML does not parse: ") + parsed.description() +
                          " at byte " + std::to_string(parsed.offset));
    }
    document_ = std::move(document);
    xmlObj = document_->document_element();
    getIDs();
}

void OrvexAds::readDataLocally() {}

std::string OrvexAds::decryptID(const std::string& val) {
    if (val.size() < 5) {
        UtilsZebSdk::Log("Unable to Decrypt ID. Please verify the Encrypted IDs.");
        return "";
    }
    // Odd length: the pairs run to the end. Even length: the last character stays put.
    const std::size_t middle_end = val.size() % 2 == 0 ? val.size() - 1 : val.size();
    std::string out = val;
    for (std::size_t i = 1; i + 1 < middle_end; i += 2) std::swap(out[i], out[i + 1]);
    return out;
}

}  // namespace ZebAdSdk
