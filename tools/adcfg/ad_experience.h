#pragma once
// The configuration settings that put full-screen ads where players feel them most, the
// moments `adcfg simulate`'s ad-experience audit counts: at launch before the player has
// pressed anything, and two within 30 s of each other on the way into a mission. They are the
// maker's to set; the lint names each one that is on, and why.
#include <string>
#include <vector>

#include "tools/adcfg/accidental_clicks.h"

namespace adcfg {

/// One line per setting of an element the mediation reads (a local or full document) that
/// makes such ads: `"Name": why`.
std::vector<std::string> ad_experience_warnings(const AttributeValue& value);

}  // namespace adcfg
