#include "ads/sdk/ad_ids.h"

#include <type_traits>

namespace ZebAdSdk {

void AdIDs::reset() {
    for_each_field([](const char*, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, Text>) field.reset();
    });
    NativePopupCount = 0;
    AdDelayValue = std::string(1, '1');  // (not = "1": GCC 12 warns falsely on that form)
}

}  // namespace ZebAdSdk
