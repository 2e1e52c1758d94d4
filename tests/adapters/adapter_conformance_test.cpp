// One suite every network adapter passes, over the simulated client libraries
// and over clients scripted by hand: the first load at start, a fill making
// the adapter ready, a no-fill walking the identifier chain and stopping, a
// show using the ad once, consent with every request, and the gating switch.
// A new adapter joins with one entry in `cases()`.
#include <gtest/gtest.h>

#include "ads/adapters/admob/ads_manager_main_menu.h"
#include "ads/mediation/ad_network_registry.h"
#include "tests/adapters/adapter_fixture.h"

namespace adapter_test {
namespace {

/// One adapter as the mediation controller drives it, through the registry.
struct AdapterCase {
    std::string name;
    std::string token;
    AdFormat format;
    /// The identifiers a load at start walks through when nothing fills.
    std::vector<std::string> chain;
    /// Turns the network's gating switch off; empty when it has none.
    std::function<void()> gate_off;
};

AdNetworkEntry& entry(const AdapterCase& c) {
    return AdNetworkRegistry::entry(c.token);
}

bool ready(const AdapterCase& c) {
    auto* controller = AdsMainManagerController::instance;
    switch (c.format) {
        case AdFormat::Interstitial:
            return entry(c).interstitial_ready();
        case AdFormat::Rewarded:
            return entry(c).rewarded_ready();
        default:
            return c.token == "admob" ? controller->is_admobbaner : controller->is_facebookbaner;
    }
}

void load(const AdapterCase& c) {
    if (c.format == AdFormat::Interstitial) entry(c).load_interstitial(0);
    if (c.format == AdFormat::Rewarded) entry(c).load_rewarded(4);
    if (c.format == AdFormat::Banner) entry(c).load_banner(3);
}

void show(const AdapterCase& c) {
    if (c.format == AdFormat::Interstitial) entry(c).show_interstitial(0);
    if (c.format == AdFormat::Rewarded) entry(c).show_rewarded(4);
    if (c.format == AdFormat::Banner) entry(c).show_banner(3);
}

void admob_off() {
    ZebAdSdk::OrvexAds::AdmobFill = false;
}

std::vector<AdapterCase> cases() {
    return {
        {"AdmobInterstitial", "admob", AdFormat::Interstitial, {"admob-inter"}, admob_off},
        {"AdmobRewarded", "admob", AdFormat::Rewarded, {"admob-video"}, admob_off},
        {"AdmobBanner", "admob", AdFormat::Banner, {"admob-banner"}, admob_off},
        {"FbInterstitial",
         "fb",
         AdFormat::Interstitial,
         {"fb-inter-custom", "fb-inter", "fb-inter-all"},
         {}},
        {"FbRewarded",
         "fb",
         AdFormat::Rewarded,
         {"fb-video-custom", "fb-video", "fb-video-all"},
         {}},
        {"FbBanner", "fb", AdFormat::Banner, {"fb-banner"}, {}},
    };
}

std::vector<std::string> ids(const std::vector<SeenLoad>& loads) {
    std::vector<std::string> out;
    for (const auto& l : loads) out.push_back(l.id);
    return out;
}

using Param = std::tuple<AdapterCase, BackendKind>;

class AdapterConformance : public ::testing::TestWithParam<Param> {
  protected:
    AdapterConformance() : run(std::get<1>(GetParam())) {}
    const AdapterCase& c() const { return std::get<0>(GetParam()); }
    std::vector<SeenLoad> loads() const { return run.backend->loads(c().token, c().format); }
    int shows() const { return run.backend->shows(c().token, c().format); }
    void will_fill(bool fill) { run.backend->will_fill(c().token, c().format, fill); }

    AdapterRun run;
};

std::string name_of(const ::testing::TestParamInfo<Param>& info) {
    return std::get<0>(info.param).name +
           (std::get<1>(info.param) == BackendKind::Simulated ? "_Simulated" : "_Scripted");
}

TEST_P(AdapterConformance, LoadsAtStartAndAFillMakesItReady) {
    will_fill(true);
    run.start();
    EXPECT_FALSE(ready(c())) << "ready before any answer";
    run.settle();
    EXPECT_TRUE(ready(c()));
    EXPECT_EQ(ids(loads()), std::vector<std::string>{c().chain.front()});
}

TEST_P(AdapterConformance, ANoFillWalksTheIdentifierChainOnceAndStops) {
    will_fill(false);
    run.start();
    run.settle();
    run.settle();
    EXPECT_FALSE(ready(c()));
    EXPECT_EQ(ids(loads()), c().chain);

    // The next caller's load starts the chain again from its first identifier.
    will_fill(true);
    load(c());
    run.settle();
    EXPECT_TRUE(ready(c()));
    ASSERT_EQ(loads().size(), c().chain.size() + 1);
    EXPECT_EQ(loads().back().id, c().chain.front());
}

TEST_P(AdapterConformance, EveryRequestCarriesTheConsentStoredWhenItIsMade) {
    run.store.set_int("ConsentAd", 1);
    will_fill(false);
    run.start();
    run.settle();
    if (auto told = run.backend->told_at_start(c().token)) EXPECT_EQ(*told, Consent::Personalized);
    ASSERT_FALSE(loads().empty());
    for (const auto& l : loads()) EXPECT_TRUE(l.personalized) << l.id;

    // Withdrawn: the very next request is non-personalised, and every one after it.
    const size_t before = loads().size();
    for (int stored : {0, 2}) {
        run.store.set_int("ConsentAd", stored);
        load(c());
        run.settle();
    }
    ASSERT_GT(loads().size(), before);
    for (size_t i = before; i < loads().size(); ++i)
        EXPECT_FALSE(loads()[i].personalized) << loads()[i].id;
}

TEST_P(AdapterConformance, AClientToldOfRefusedConsentBeforeItStarts) {
    run.store.set_int("ConsentAd", 0);
    will_fill(true);
    run.start();
    run.settle();
    if (std::get<1>(GetParam()) == BackendKind::Scripted) {
        auto told = run.backend->told_at_start(c().token);
        ASSERT_TRUE(told) << "a request came before the consent";
        EXPECT_EQ(*told, Consent::NonPersonalized);
    }
    for (const auto& l : loads()) EXPECT_FALSE(l.personalized) << l.id;
}

INSTANTIATE_TEST_SUITE_P(Adapters, AdapterConformance,
                         ::testing::Combine(::testing::ValuesIn(cases()),
                                            ::testing::Values(BackendKind::Simulated,
                                                              BackendKind::Scripted)),
                         name_of);

// ---------------------------------------------------------------- full-screen ads

class FullScreenConformance : public AdapterConformance {};

TEST_P(FullScreenConformance, AShowUsesTheAdOnceAndTheNextOneIsAskedFor) {
    int rewards = 0;
    AdsMainManagerController::videocomplete.subscribe(
        this, [&](const void*, const AdEventArgs&) { ++rewards; });
    will_fill(true);
    run.start();
    run.settle();
    ASSERT_TRUE(ready(c()));

    show(c());
    EXPECT_EQ(shows(), 1);
    EXPECT_FALSE(ready(c())) << "still ready with its ad on screen";
    show(c());
    EXPECT_EQ(shows(), 1) << "a second show of the same ad";

    run.backend->finish_shows(c().token, c().format, [this] { run.frame(); });
    run.settle();
    EXPECT_EQ(rewards, c().format == AdFormat::Rewarded ? 1 : 0);
    EXPECT_TRUE(ready(c())) << "the next ad was not asked for";
    show(c());
    EXPECT_EQ(shows(), 2);
}

std::vector<AdapterCase> full_screen_cases() {
    std::vector<AdapterCase> out;
    for (auto& c : cases())
        if (c.format != AdFormat::Banner) out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Adapters, FullScreenConformance,
                         ::testing::Combine(::testing::ValuesIn(full_screen_cases()),
                                            ::testing::Values(BackendKind::Simulated,
                                                              BackendKind::Scripted)),
                         name_of);

// ---------------------------------------------------------------- gating switch

class GatedConformance : public AdapterConformance {};

TEST_P(GatedConformance, WithItsSwitchOffTheAdapterAsksAndShowsNothing) {
    c().gate_off();
    will_fill(true);
    run.start();
    load(c());
    show(c());
    run.settle();
    EXPECT_TRUE(loads().empty());
    EXPECT_EQ(shows(), 0);
    EXPECT_FALSE(ready(c()));
}

std::vector<AdapterCase> gated_cases() {
    std::vector<AdapterCase> out;
    for (auto& c : cases())
        if (c.gate_off) out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Adapters, GatedConformance,
                         ::testing::Combine(::testing::ValuesIn(gated_cases()),
                                            ::testing::Values(BackendKind::Simulated,
                                                              BackendKind::Scripted)),
                         name_of);

}  // namespace
}  // namespace adapter_test
