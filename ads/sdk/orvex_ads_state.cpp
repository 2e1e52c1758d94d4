#include "ads/sdk/orvex_ads.h"

#include <type_traits>

namespace ZebAdSdk {

void OrvexAds::reset() {
    // Every field of a kind starts empty, false or zero; the few that do not are set after.
    for_each_field([](const char*, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::array<std::string, 10>>) {
            field.fill("");
        } else {
            field = Field{};
        }
    });
    ZEB_SDK_Version = "Version 3.4 Updated on 30/9/2015";
    Current_ScreenOrientation = 1;
    AdmobBigBannerSplash = true;
    AdmobBigBannerLoading = true;
    AdmobBigBannerPanel = true;
    NativeLocalFlag = true;
    BannerTopLeftPosition = 1;
    BannerTopRightPosition = 2;
    BannerBottomLeftPosition = 3;
    BannerBottomRightPosition = 4;
    dataObj.reset();
    document_.reset();
    xmlObj = pugi::xml_node();
    ni = NativeInsterAdOrder();
    callbackObj = nullptr;
}

}  // namespace ZebAdSdk
