#pragma once
#include <string>
#include <vector>

#include "ads/sdk/ad_network.h"

namespace ZebAdSdk {

/// The order entries of every placement, in one list.
class IDNetwork {
  public:
    /// Appends a new entry.
    void add_adnetwork(int setmp_id, std::string setname, int setorder) {
        adnetwork.emplace_back(setmp_id, std::move(setname), setorder);
    }

    /// Entries of all placements; each placement's entries appear in configured order.
    std::vector<ADNetwork> adnetwork;
};

}  // namespace ZebAdSdk
