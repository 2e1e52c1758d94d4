// The mediated banner over the real adapters and simulated networks: what the
// banner order puts first shows when it has loaded, and a network whose banner
// does not come leaves the place to the next one in the order.
#include <gtest/gtest.h>

#include "ads/sdk/orvex_ads.h"
#include "tests/adapters/adapter_fixture.h"

namespace adapter_test {
namespace {

using host::ads::Network;

std::vector<Network> banners_on_screen(AdapterRun& run) {
    std::vector<Network> out;
    for (const auto& b : run.backend->simulated()->simulation().banners_on_screen())
        out.push_back(b.network);
    return out;
}

TEST(MediatedBanner, TheFirstNetworkOfTheOrderWithABannerLoadedShowsIt) {
    struct Case {
        const char* name;
        bool applovin_fills;
        Network shown;
    };
    const Case cases[] = {
        {"AppLovin's banner fills", true, Network::AppLovin},
        // Its interstitial and video fill all the same.
        {"AppLovin's banner does not fill", false, Network::Admob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdapterRun run(BackendKind::Simulated);
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded})
            run.backend->will_fill("applovin", f, true);
        run.backend->will_fill("applovin", AdFormat::Banner, c.applovin_fills);
        run.backend->will_fill("admob", AdFormat::Banner, true);
        ZebAdSdk::OrvexAds::setdata_orderstring(3, "applovin,admob,fb");
        run.start();
        run.settle();
        ASSERT_TRUE(banners_on_screen(run).empty()) << "a banner shown before it was asked for";

        // Each screen of a visit asks again; none of them may leave the place empty.
        for (int request = 0; request < 3; ++request) {
            SCOPED_TRACE("request " + std::to_string(request));
            run.controller().Load_Banner_Ad();
            run.settle();
            EXPECT_EQ(banners_on_screen(run), std::vector<Network>{c.shown});
        }
    }
}

}  // namespace
}  // namespace adapter_test
