/*
 * Builds ad requests from the stored consent setting and an optional placement; an unset setting
 * is read as 0.
 */
#include "ads/sdk/ad_request_now.h"

#include "platform/engine/runtime.h"

namespace adapters {

platform::ads::Consent stored_consent() {
    return platform::ads::consent_from_setting(engine::Prefs::get_int("ConsentAd", 0));
}

platform::ads::AdRequest request_now(std::optional<int> placement) {
    return {stored_consent(), placement};
}

}  // namespace adapters
