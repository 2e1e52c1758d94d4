#pragma once
#include <string>

namespace ZebAdSdk {

/// Records analytics event `name`: a Facebook app event of value 1 when that
/// client is initialised, and always a usage-analytics event.
void record_analytics_event(const std::string& name);

}  // namespace ZebAdSdk
