#pragma once
#include <string>

namespace ZebAdSdk {

/// One entry of a placement's network order.
class ADNetwork {
  public:
    /// Sets the three fields.
    ADNetwork(int setmp_id, std::string setadnetworkname, int setorder)
        : mp_id(setmp_id), network_adname(std::move(setadnetworkname)), netowrk_adorder(setorder) {}

    /// Placement number (0 selection ... 8 splash).
    int mp_id;
    /// Network token as configured ("admob", "fb", ...; unknown tokens kept as they are).
    std::string network_adname;
    /// Zero-based position within the placement's order.
    int netowrk_adorder;
};

}  // namespace ZebAdSdk
