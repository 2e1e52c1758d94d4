#pragma once
// The ask every adapter hands its client library with a load or a show. The
// player's consent is read from the settings store at the moment of the
// request, so a withdrawal in the menu holds from the very next request.
#include <optional>

#include "platform/ads/ad_client.h"

namespace adapters {

/// "ConsentAd" as stored now: 1 personalised, anything else not.
platform::ads::Consent stored_consent();

/// A request with the stored consent, for `placement` when a placement asked.
platform::ads::AdRequest request_now(std::optional<int> placement = {});

}  // namespace adapters
