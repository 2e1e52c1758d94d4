// Ten thousand shows through each adapter while its network delivers every
// callback twice and answers loads of objects already destroyed: each ad is
// shown exactly once, every completed video pays one reward, and the
// adapter's flags stay in the combinations its chain allows.
#include <gtest/gtest.h>

#include "ads/adapters/admob/ads_manager_main_menu.h"
#include "ads/adapters/audience_network/ads_fb_interstitial_controller.h"
#include "ads/adapters/audience_network/ads_fb_reward_video_controller.h"
#include "tests/adapters/adapter_fixture.h"
#include "tests/support/ad_soak.h"

namespace adapter_test {
namespace {

using host::ads::Network;

struct SoakCase {
    const char* name;
    Network network;
    AdFormat format;
    /// "" or which flag is off, asked between shows.
    std::function<std::string()> check;
};

std::string admob_interstitial_flags() {
    const auto* a = AdsManagerMainMenu::instance;
    // Every request of this game starts at the plain identifier and is not retried.
    return a->check1 && a->check2 ? "" : "the chain flags were left cleared";
}

std::string fb_interstitial_flags() {
    const auto* a = AdsFBInterstitialController::instance;
    if (a->isLoaded && (a->check1 || a->check2)) return "loaded with the chain flags still set";
    if (a->isLoaded && !a->interstitialAd) return "loaded without an interstitial held";
    return "";
}

std::string fb_video_flags() {
    const auto* a = AdsFB_RewardVideoController::instance;
    return a->isLoaded && !a->rewardedVideoAd ? "loaded without a video held" : "";
}

std::string admob_video_flags() {
    const auto* a = AdsManagerMainMenu::instance;
    return a->check_VideoAdmob && !a->getisrewardvideoavailable()
               ? "ready by its flag, not by the library"
               : "";
}

class AdapterSoak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(AdapterSoak, TenThousandShowsWithEveryCallbackDoubledShowEachAdOnce) {
    const SoakCase& c = GetParam();
    AdapterRun run(BackendKind::Simulated);
    host::ads::SimulatedAdNetworks& ads = *run.backend->simulated();
    run.start();
    long paid = 0;
    AdsMainManagerController::videocomplete.subscribe(
        &paid, [&](const void*, const AdEventArgs&) { ++paid; });

    const std::string token = host::ads::network_token(c.network);
    AdNetworkEntry& entry = AdNetworkRegistry::entry(token);
    const bool video = c.format == AdFormat::Rewarded;
    auto ready = [&] { return video ? entry.rewarded_ready() : entry.interstitial_ready(); };
    testkit::SoakSubject subject;
    // As the mediation does: a load only where nothing is ready.
    subject.request = [&] {
        if (ready()) return;
        video ? entry.load_rewarded(4) : entry.load_interstitial(0);
    };
    subject.ready = ready;
    subject.show = [&] { video ? entry.show_rewarded(4) : entry.show_interstitial(0); };
    subject.check = c.check;
    if (video) subject.rewards_paid = [&] { return paid; };
    subject.step = [&](double s) {
        if (!ads.step(s)) run.frame();
    };

    const testkit::SoakReport report = testkit::run_ad_soak(ads, c.network, c.format, subject);
    EXPECT_TRUE(report.passed()) << report.fault;
    EXPECT_EQ(report.shows, 10000);
    EXPECT_EQ(report.refused_shows, 0);
    if (video) {
        EXPECT_EQ(report.rewards, 10000);
    }
}

INSTANTIATE_TEST_SUITE_P(Adapters, AdapterSoak,
                         ::testing::Values(SoakCase{"AdmobInterstitial", Network::Admob,
                                                    AdFormat::Interstitial,
                                                    admob_interstitial_flags},
                                           SoakCase{"AdmobRewarded", Network::Admob,
                                                    AdFormat::Rewarded, admob_video_flags},
                                           SoakCase{"FbInterstitial", Network::AudienceNetwork,
                                                    AdFormat::Interstitial, fb_interstitial_flags},
                                           SoakCase{"FbRewarded", Network::AudienceNetwork,
                                                    AdFormat::Rewarded, fb_video_flags}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace adapter_test
