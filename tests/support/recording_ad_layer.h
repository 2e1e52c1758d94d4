#pragma once
// Records every call that passes the ad layer's entry points ("showAd:gp",
// "HideBigBanner", "Load_Banner_Ad", ...), in order, so a test can check where
// and when a screen or hook asks for an ad. It listens for the whole test
// process and starts empty with every reset of the run state.
#include <string>
#include <vector>

namespace test_support {

struct RecordingAdLayer {
    /// The calls noted since the last reset of the run state (or clear()).
    static std::vector<std::string>& calls();
    static void clear() { calls().clear(); }
    /// How many noted calls equal `call`.
    static int count(const std::string& call);
};

}  // namespace test_support
