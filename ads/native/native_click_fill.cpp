#include "ads/native/native_click_fill.h"

#include <charconv>
#include <random>

#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "platform/engine/runtime.h"

using ZebAdSdk::OrvexAds;

namespace native_panel {

std::optional<int> whole_number(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {  // from_chars takes "-" but not "+"
        ++first;
        if (first != last && *first == '-') return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

int ClickFill::adjust() {
    const std::optional<int> read = whole_number(OrvexAds::FBClickFillAdjust);
    if (!read)
        engine::Debug::Log("FBClickFillAdjust \"" + OrvexAds::FBClickFillAdjust +
                           "\" is not a whole number; FBClickFill left as it is");
    const int rate = read.value_or(-1);
    std::uniform_int_distribution<int> ten(0, 10);
    const int a = draw ? draw() : ten(ZebAdSdk::UtilsZebSdk::random());
    if (rate > 0) OrvexAds::FBClickFill = rate >= 10 * a;
    return rate;
}

}  // namespace native_panel
