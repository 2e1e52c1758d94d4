#pragma once
#include <string>

#include "ads/sdk/id_network.h"

namespace ZebAdSdk {

/// The placement order record of the app (`OrvexAds::ni`).
class NativeInsterAdOrder {
  public:
    /// Appends an entry to `idnetowrk`.
    void addata(int setmp_id, std::string setname, int setorder) {
        idnetowrk.add_adnetwork(setmp_id, std::move(setname), setorder);
    }

    /// The shared list of all placements' entries.
    IDNetwork idnetowrk;
};

}  // namespace ZebAdSdk
