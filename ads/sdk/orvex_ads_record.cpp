// The record reader: each "IDs" element read by the format's table
// (element_reader.h), then the document kind moved one step on.
#include "ads/sdk/orvex_ads.h"

#include <string>

#include "ads/sdk/analytics_event.h"
#include "ads/sdk/config_format.h"
#include "ads/sdk/element_reader.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "ads/sdk/xml.h"
#include "platform/engine/runtime.h"

namespace ZebAdSdk {
namespace {

// Moves the sequence from Local to AGlobal to Global, where it stays. It runs after each element,
// not each document, so the element following a local one is read as an account element.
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
                // init() sets the counter to 2 when a body came. Clearing it here while moving to
                // Global means one fetch accounts for one step.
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
    for (pugi::xml_node element : xmlObj.children(ConfigFormat::kElement)) {
        ElementReader(element, ++position, DocumentKind::expected).read();
        advance_kind();
        UtilsZebSdk::Log(CrossPromoPackages.value_or(""));
    }
    InitializeAllAdNetworks();
}

// Old entries of the id go first, so a repeated call replaces the order and leaves other ids
// alone. Names are not trimmed, and an empty string still adds one entry, "" at position 0.
void OrvexAds::setdata_orderstring(int mp_id, const std::string& settempadorderstring) {
    std::erase_if(ni.idnetowrk.adnetwork, [mp_id](const ADNetwork& n) { return n.mp_id == mp_id; });
    int position = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = settempadorderstring.find(',', start);
        // For "fb,admob" the first comma is at 2, so "fb" is added at position 0 and start becomes
        // 3. No comma follows, so the length is npos, which takes the rest, "admob", at position
        // 1.
        const std::size_t length = comma == std::string::npos ? std::string::npos : comma - start;
        ni.addata(mp_id, settempadorderstring.substr(start, length), position++);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

}  // namespace ZebAdSdk
