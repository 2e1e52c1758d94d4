// Arbitrary bytes as a plain local document through the record reader, inside
// a minimal engine: reading may fail with an exception, never crash, hang or
// allocate without bound.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/xml.h"
#include "host/phone_services.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"

namespace {

struct MinimalRun {
    host::PhoneServices phone{host::PhoneSetup{}};
    engine::Engine engine{phone.services()};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MinimalRun* run = new MinimalRun();  // one engine for the whole session
    engine::reset_run_state();
    // The recording clients would otherwise grow over the whole session.
    run->phone.facebook().app_events.clear();
    run->phone.usage().events.clear();
    // The first byte picks the document kind, so the account and full paths are reached too.
    if (size > 0) {
        ZebAdSdk::DocumentKind::expected = static_cast<ZebAdSdk::XML>(data[0] % 3);
        ZebAdSdk::OrvexAds::isadIDS_loadcounter = 2;
        run->phone.device().set_platform(data[0] & 0x80 ? platform::RuntimePlatform::Desktop
                                                        : platform::RuntimePlatform::Android);
        ++data;
        --size;
    }
    try {
        ZebAdSdk::OrvexAds::temp_parsingxml(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
    }
    return 0;
}
