#pragma once
#include <chrono>
#include <string>

namespace ZebAdSdk {

/// The text of a new installation identifier for the moment `now`: local time in
/// milliseconds since the start of year 1 (`utc_offset` from UTC), then the UTC time
/// as "HH:mm dd MMMM,yyyy" with the English month name, e.g. "...21:24 22 December,2026".
std::string unique_id_text(std::chrono::system_clock::time_point now,
                           std::chrono::seconds utc_offset);

}  // namespace ZebAdSdk
