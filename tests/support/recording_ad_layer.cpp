/*
 * Hooks an observer into the ad layer during static initialisation and collects what it reports in
 * one process-wide list, which a run state reset empties.
 */
#include "tests/support/recording_ad_layer.h"

#include <algorithm>

#include "ads/mediation/ad_layer_seams.h"
#include "platform/engine/run_state.h"

namespace test_support {

namespace {

struct Install {
    Install() {
        AdLayerSeams::observer = [](const std::string& call) {
            RecordingAdLayer::calls().push_back(call);
        };
    }
};

const Install install;
const engine::RunStateReset reset{[] { RecordingAdLayer::clear(); }};

}  // namespace

std::vector<std::string>& RecordingAdLayer::calls() {
    // A function-local static is built on first use, whatever order the static objects are
    // initialised in.
    static std::vector<std::string> recorded;
    return recorded;
}

int RecordingAdLayer::count(const std::string& call) {
    return static_cast<int>(std::count(calls().begin(), calls().end(), call));
}

}  // namespace test_support
