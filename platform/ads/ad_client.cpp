/*
 * Turns ad formats into text tokens and back; the reverse lookup compares against the forward one,
 * so each spelling is written once.
 */
#include "platform/ads/ad_client.h"

namespace platform::ads {

const char* format_token(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Native:
            return "native";
    }
    return "interstitial";
}

std::optional<AdFormat> format_from_token(const std::string& token) {
    // A new format must join this list, or its token parses as nothing.
    for (AdFormat f :
         {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::Native})
        if (token == format_token(f)) return f;
    return std::nullopt;
}

}  // namespace platform::ads
