#pragma once
// The ad configuration record as JSON, every field under its own name: a field
// that holds no value is null, lists are arrays. The pass phrase is shown only
// as "<set>" (or "" when empty).
#include <nlohmann/json.hpp>

namespace adcfg {

/// {"AdIDs": {...}, "OrvexAds": {...}, "AGameUtils": {...}, "orders": [...]}, fields in
/// declaration order.
nlohmann::ordered_json record_json();

}  // namespace adcfg
