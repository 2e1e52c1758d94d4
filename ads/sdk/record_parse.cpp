#include "ads/sdk/record_parse.h"

#include <random>

#include "ads/sdk/ad_ids.h"
#include "ads/sdk/config_address.h"
#include "ads/sdk/element_reader.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "platform/engine/runtime.h"

namespace ZebAdSdk::RecordParse {
namespace {

namespace format = ConfigFormat;

// How many packages the cross-promotion string joins ("PackageA" ... "PackageE").
constexpr int kJoinedPackages = 5;

}  // namespace

void iron_source(ElementReader&, const Attribute&, Value value) {
    if (value) {
        AdIDs::IronSourceId = std::string(*value);
    } else {
        AdIDs::IronSourceId = "";
        engine::Debug::Log("!!!!!!!!  Here We Go !!!!!!!");
    }
}

void unscrambled_tracker(ElementReader&, const Attribute&, Value value) {
    AdIDs::LeadboltAppTrackerID = OrvexAds::decryptID(std::string(*value));
}

void native_popup_list(ElementReader& reader, const Attribute&, Value value) {
    long count = 0;
    const std::string text(*value);
    switch (format::read_popup_count(text, count)) {
        case format::CountFault::None:
            break;
        case format::CountFault::NotACount:
            reader.fail("\"NativePopupCount\" = \"" + text + "\" is not a non-negative integer");
        case format::CountFault::AboveLimit:
            reader.fail("\"NativePopupCount\" = \"" + text + "\" is above the limit of " +
                        std::to_string(format::kMaxNativePopupCount));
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
        if (auto name = reader.get(name_key)) {
            std::string& entry = OrvexAds::NativeGameNamePopupList[i];
            entry = *name;
            engine::Debug::Log("NativeGameNamePopupList[" + index + "] = " + entry);
        }
        if (auto link = reader.get(link_key)) {
            std::string& entry = OrvexAds::NativeGameLinkPopupList[i];
            entry = *link;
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

void override_flag(ElementReader&, const Attribute&, Value value) {
    if (value) {
        if (value->empty()) engine::Debug::Log("OverrideFlag attribute have no value");
        // Neither true nor false: the switch keeps what an earlier document set.
        if (auto on = format::override_flag_value(*value)) OrvexAds::OverrideFlag = *on;
    } else {
        OrvexAds::OverrideFlag = false;
        engine::Debug::Log("OverrideFlag attribute not found");
    }
}

void back_fill(ElementReader& reader, const Attribute&, Value value) {
    if (auto on = format::backfill_value(*value)) {
        OrvexAds::isBackFilledEnabled = *on;
    } else if (!(reader.kind() == Global && OrvexAds::isBackFilledEnabled)) {
        // An unclear value never switches house ads on, but a full document
        // cannot switch off what the account document switched on.
        OrvexAds::isBackFilledEnabled = false;
    }
    // The lists follow the letter, not the rule: "yes" reads false above yet holds no "t".
    reader.backfill_on = format::flag_value(*value);
}

void cross_promo_package(ElementReader& reader, const Attribute&, Value value) {
    if (reader.package_count++ > 0) reader.packages += '*';
    reader.packages += *value;
    // Set only once all five are there: a missing one leaves the earlier string.
    if (reader.package_count == kJoinedPackages) OrvexAds::CrossPromoPackages = reader.packages;
}

void package_slot(ElementReader&, const Attribute& row, Value value) {
    const std::size_t slot = static_cast<std::size_t>(row.name.back() - 'A');
    if (engine::Application::platform() == platform::RuntimePlatform::Android) {
        if (slot == 0) OrvexAds::arlist.clear();
        promote(OrvexAds::arlist, row.name, *value);
    } else {
        OrvexAds::arrpackages.at(slot) = *value;
    }
}

void promote(std::vector<std::string>& list, std::string_view attribute, std::string_view address) {
    const std::string value(address);
    OrvexAds::GUR = value;
    auto package = OrvexAds::GetProductName(value);
    if (!package) {
        engine::Debug::Log("Cross-promotion address without a package name skipped (" +
                           std::string(attribute) + "): " + ConfigAddress::shown(value));
        return;
    }
    if (!OrvexAds::isapppresent(*package)) list.push_back(value);
}

}  // namespace ZebAdSdk::RecordParse
