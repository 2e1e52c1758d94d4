// One suite every network adapter passes (the shipped seven's and a network
// added beyond them), over the simulated client libraries and over clients
// scripted by hand: the first load at start, a fill making
// the adapter ready, a no-fill walking the identifier chain and stopping, a
// show using the ad once, a reward paid only for a show and once, consent with
// every request, and the gating switch. A network joins with
// one entry per kind of ad in `cases()`; a kind it does not serve has no entry, and where its
// network works differently by design (loads by itself, shows on arrival,
// waits for the mediation's next try) the entry says so.
//
// The Unity Ads and AppLovin banners have no entry: neither has a loaded
// state the mediation reads before a show (the Unity Ads flag comes with the
// show, the AppLovin banner loads when shown); their own tests cover them.
#include <gtest/gtest.h>

#include "ads/adapters/admob/ads_manager_main_menu.h"
#include "ads/mediation/ad_network_registry.h"
#include "ads/sdk/orvex_ads.h"
#include "host/ads/simulated_clients.h"
#include "tests/adapters/adapter_fixture.h"
#include "tests/eighth_network/eighth_adapter.h"
#include "tests/eighth_network/scripted_eighth.h"

namespace adapter_test {
namespace {

/// One adapter as the mediation controller drives it, through the registry,
/// and what its network does differently by design.
struct AdapterCase {
    std::string name;
    std::string token;
    AdFormat format;
    /// The identifiers a load at start walks through when nothing fills;
    /// empty when nothing is asked before a caller loads.
    std::vector<std::string> chain;
    /// The identifier a caller's load asks for.
    std::string caller_load;
    /// The client loads by itself and retries a failed load after this many
    /// seconds; a caller's load then asks nothing. 0: it waits to be asked.
    double retry_seconds = 0;
    /// After a show the adapter or its client asks for the next ad by itself;
    /// otherwise the mediation's next try does.
    bool next_by_itself = true;
    /// The readiness flag stays set while its ad is on screen, until the
    /// answer to the next load comes.
    bool ready_while_on_screen = false;
    /// A show asked while nothing is ready waits and happens once an ad is in.
    bool show_waits = false;
    /// Never ready: the adapter shows the ad itself the moment it arrives.
    bool shown_on_arrival = false;
    /// The client library answers itself whether it holds the ad, so the
    /// adapter's readiness can follow it.
    bool client_tells_loaded = false;
    /// Turns the network's gating switch off; empty when it has none.
    std::function<void()> gate_off;
    /// A network beyond the shipped seven, listed for the case's run; null for theirs.
    const AddedNetwork* added = nullptr;
};
// Failures name the case and the client libraries, not their bytes.
void PrintTo(const AdapterCase& c, std::ostream* os) {
    *os << c.name;
}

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

void startapp_off() {
    ZebAdSdk::OrvexAds::AD_DisableStartApp = true;
}

// A network beyond the shipped seven: its row, its client library (simulated
// or scripted) and its adapter on the shared base.
const AddedNetwork& eighth_network() {
    using Client = std::unique_ptr<platform::ads::NetworkClient>;
    static const AddedNetwork network{
        {"eighth", "Eighth", {AdFormat::Interstitial, AdFormat::Rewarded}, "", nullptr},
        [](host::ads::AdSimulation& sim, host::ads::Network n) -> Client {
            return std::make_unique<eighth::SimulatedEighth>(sim, n);
        },
        [](ScriptedClients& clients) -> Client {
            return std::make_unique<eighth::ScriptedEighth>(clients);
        },
        [](engine::GameObject& manager) { manager.add_component<eighth::EighthAdapter>(); }};
    return network;
}

std::vector<AdapterCase> cases() {
    return {
        {.name = "AdmobInterstitial",
         .token = "admob",
         .format = AdFormat::Interstitial,
         .chain = {"admob-inter"},
         .caller_load = "admob-inter",
         .gate_off = admob_off},
        {.name = "AdmobRewarded",
         .token = "admob",
         .format = AdFormat::Rewarded,
         .chain = {"admob-video"},
         .caller_load = "admob-video",
         .client_tells_loaded = true,
         .gate_off = admob_off},
        {.name = "AdmobBanner",
         .token = "admob",
         .format = AdFormat::Banner,
         .chain = {"admob-banner"},
         .caller_load = "admob-banner",
         .gate_off = admob_off},
        {.name = "FbInterstitial",
         .token = "fb",
         .format = AdFormat::Interstitial,
         .chain = {"fb-inter-custom", "fb-inter", "fb-inter-all"},
         .caller_load = "fb-inter-custom"},
        {.name = "FbRewarded",
         .token = "fb",
         .format = AdFormat::Rewarded,
         .chain = {"fb-video-custom", "fb-video", "fb-video-all"},
         .caller_load = "fb-video-custom"},
        {.name = "FbBanner",
         .token = "fb",
         .format = AdFormat::Banner,
         .chain = {"fb-banner"},
         .caller_load = "fb-banner"},
        // Unity Ads loads its placements by itself from its initialisation on.
        {
            .name = "UnityAdsInterstitial",
            .token = "unityad",
            .format = AdFormat::Interstitial,
            .chain = {"video"},
            .retry_seconds = host::ads::SimulatedUnityAds::kRetrySeconds,
            .show_waits = true,
            .client_tells_loaded = true,
        },
        {
            .name = "UnityAdsRewarded",
            .token = "unityad",
            .format = AdFormat::Rewarded,
            .chain = {"rewardedVideo"},
            .retry_seconds = host::ads::SimulatedUnityAds::kRetrySeconds,
            .show_waits = true,
            .client_tells_loaded = true,
        },
        // Chartboost caches at the default location and again by itself after each show.
        {
            .name = "ChartboostInterstitial",
            .token = "chartboost",
            .format = AdFormat::Interstitial,
            .chain = {"chartboost-app"},
            .caller_load = "chartboost-app",
            .client_tells_loaded = true,
        },
        {
            .name = "ChartboostRewarded",
            .token = "chartboost",
            .format = AdFormat::Rewarded,
            .chain = {"chartboost-app"},
            .caller_load = "chartboost-app",
            .client_tells_loaded = true,
        },
        // ironSource interstitials are loaded only when asked; its videos load by themselves.
        {
            .name = "IronSourceInterstitial",
            .token = "ironsource",
            .format = AdFormat::Interstitial,
            .caller_load = "ironsource-key",
            .next_by_itself = false,
            .client_tells_loaded = true,
        },
        {
            .name = "IronSourceRewarded",
            .token = "ironsource",
            .format = AdFormat::Rewarded,
            .chain = {"ironsource-key"},
            .retry_seconds = host::ads::SimulatedIronSource::kRetrySeconds,
            .client_tells_loaded = true,
        },
        // AppLovin preloads one of each at start; the next one waits for the mediation.
        {
            .name = "AppLovinInterstitial",
            .token = "applovin",
            .format = AdFormat::Interstitial,
            .chain = {"applovin-key"},
            .caller_load = "applovin-key",
            .next_by_itself = false,
            .client_tells_loaded = true,
        },
        // The controller's refill after a reward asks for the next AppLovin video.
        {
            .name = "AppLovinRewarded",
            .token = "applovin",
            .format = AdFormat::Rewarded,
            .chain = {"applovin-key"},
            .caller_load = "applovin-key",
            .client_tells_loaded = true,
        },
        // StartApp holds one ad; a shown interstitial keeps its flag until the next answer.
        {
            .name = "StartAppInterstitial",
            .token = "startapp",
            .format = AdFormat::Interstitial,
            .chain = {""},
            .caller_load = "",
            .ready_while_on_screen = true,
            .gate_off = startapp_off,
        },
        {
            .name = "StartAppRewarded",
            .token = "startapp",
            .format = AdFormat::Rewarded,
            .caller_load = "",
            .shown_on_arrival = true,
            .gate_off = startapp_off,
        },
        // The eighth network loads one of each at start; the next one waits for the mediation.
        {
            .name = "EighthInterstitial",
            .token = "eighth",
            .format = AdFormat::Interstitial,
            .chain = {"eighth-unit"},
            .caller_load = "eighth-unit",
            .next_by_itself = false,
            .added = &eighth_network(),
        },
        {
            .name = "EighthRewarded",
            .token = "eighth",
            .format = AdFormat::Rewarded,
            .chain = {"eighth-unit"},
            .caller_load = "eighth-unit",
            .next_by_itself = false,
            .added = &eighth_network(),
        },
    };
}

std::vector<std::string> ids(const std::vector<SeenLoad>& loads) {
    std::vector<std::string> out;
    for (const auto& l : loads) out.push_back(l.id);
    return out;
}

using Param = std::tuple<AdapterCase, BackendKind>;

/// Every case of `keep` over both kinds of client library.
std::vector<Param> params(bool (*keep)(const AdapterCase&)) {
    std::vector<Param> out;
    for (auto& c : cases())
        if (keep(c))
            for (BackendKind b : {BackendKind::Simulated, BackendKind::Scripted})
                out.emplace_back(c, b);
    return out;
}

class AdapterConformance : public ::testing::TestWithParam<Param> {
  protected:
    AdapterConformance() : run(std::get<1>(GetParam()), std::get<0>(GetParam()).added) {}
    const AdapterCase& c() const { return std::get<0>(GetParam()); }
    std::vector<SeenLoad> loads() const { return run.backend->loads(c().token, c().format); }
    int shows() const { return run.backend->shows(c().token, c().format); }
    void will_fill(bool fill) { run.backend->will_fill(c().token, c().format, fill); }
    /// The ad is in: ready to show, or shown by the adapter as it arrived.
    bool arrived() const { return c().shown_on_arrival ? shows() > 0 : ready(c()); }
    bool loads_by_itself() const { return c().retry_seconds > 0; }
    /// Every answer fills; the run starts, and a network that loads only when asked is asked.
    void start_with_an_ad_asked_for() {
        will_fill(true);
        run.start();
        run.settle();
        if (c().chain.empty()) {
            load(c());
            run.settle();
        }
    }

    AdapterRun run;
};

}  // namespace

void PrintTo(BackendKind kind, std::ostream* os) {
    *os << (kind == BackendKind::Simulated ? "simulated" : "scripted");
}

namespace {

std::string name_of(const ::testing::TestParamInfo<Param>& info) {
    return std::get<0>(info.param).name +
           (std::get<1>(info.param) == BackendKind::Simulated ? "_Simulated" : "_Scripted");
}

TEST_P(AdapterConformance, LoadsAtStartAndAFillMakesItReady) {
    will_fill(true);
    run.start();
    EXPECT_FALSE(arrived()) << "in before any answer";
    run.settle();
    if (c().chain.empty()) {
        EXPECT_TRUE(loads().empty()) << "asked before any caller";
        EXPECT_FALSE(arrived());
        load(c());
        run.settle();
        EXPECT_TRUE(arrived());
        EXPECT_EQ(ids(loads()), std::vector<std::string>{c().caller_load});
        return;
    }
    EXPECT_TRUE(arrived());
    EXPECT_EQ(ids(loads()), std::vector<std::string>{c().chain.front()});
}

TEST_P(AdapterConformance, ANoFillWalksTheIdentifierChainOnceAndStops) {
    will_fill(false);
    run.start();
    run.settle();
    run.settle();
    EXPECT_FALSE(arrived());
    EXPECT_EQ(ids(loads()), c().chain);

    will_fill(true);
    load(c());
    run.settle();
    if (loads_by_itself()) {
        // A caller asks nothing of it; the client's own retry brings the ad.
        EXPECT_EQ(loads().size(), c().chain.size()) << "a caller's load reached the client";
        run.seconds(c().retry_seconds);
        EXPECT_TRUE(arrived());
        ASSERT_EQ(loads().size(), c().chain.size() + 1);
        EXPECT_EQ(loads().back().id, c().chain.front());
        return;
    }
    // The next caller's load starts the chain again from its first identifier.
    EXPECT_TRUE(arrived());
    ASSERT_EQ(loads().size(), c().chain.size() + 1);
    EXPECT_EQ(loads().back().id, c().caller_load);
}

TEST_P(AdapterConformance, EveryRequestCarriesTheConsentStoredWhenItIsMade) {
    run.store.set_int("ConsentAd", 1);
    // A client that loads by itself is asked for nothing but its shows.
    will_fill(loads_by_itself());
    run.start();
    run.settle();
    if (auto told = run.backend->told_at_start(c().token)) {
        EXPECT_EQ(*told, Consent::Personalized);
    }
    if (c().chain.empty()) {
        load(c());
        run.settle();
    }
    ASSERT_FALSE(loads().empty());
    for (const auto& l : loads()) EXPECT_TRUE(l.personalized) << l.id;

    // Withdrawn: the very next request is non-personalised, and every one after it.
    auto made = [&] {
        return loads_by_itself() ? run.backend->shown(c().token, c().format) : loads();
    };
    const size_t before = made().size();
    const size_t loads_before = loads().size();
    for (int stored : {0, 2}) {
        run.store_consent(stored);
        if (loads_by_itself()) {
            // A simulated client drops the ad it held with consent and asks again.
            run.settle();
            ASSERT_TRUE(ready(c()));
            show(c());
            run.settle();
            run.backend->finish_shows(c().token, c().format, [this] { run.frame(); });
            run.settle();
        } else {
            load(c());
            run.settle();
        }
    }
    const auto after = made();
    ASSERT_GE(after.size(), before + 2);
    for (size_t i = before; i < after.size(); ++i)
        EXPECT_FALSE(after[i].personalized) << after[i].id;
    // A client that loads by itself loads the next ad with the choice it last heard.
    ASSERT_GT(loads().size(), loads_before);
    for (size_t i = loads_before; i < loads().size(); ++i)
        EXPECT_FALSE(loads()[i].personalized) << "its own load " << i << " after the withdrawal";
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
                         ::testing::ValuesIn(params([](const AdapterCase&) { return true; })),
                         name_of);

// ---------------------------------------------------------------- full-screen ads

class FullScreenConformance : public AdapterConformance {
  protected:
    void finish() {
        run.backend->finish_shows(c().token, c().format, [this] { run.frame(); });
        run.settle();
    }
};

TEST_P(FullScreenConformance, AShowUsesTheAdOnceAndTheNextOneIsAskedFor) {
    int rewards = 0;
    AdsMainManagerController::videocomplete.subscribe(
        this, [&](const void*, const AdEventArgs&) { ++rewards; });
    const int reward = c().format == AdFormat::Rewarded ? 1 : 0;
    will_fill(true);
    run.start();
    run.settle();

    if (c().shown_on_arrival) {
        load(c());
        run.settle();
        EXPECT_EQ(shows(), 1) << "not shown as it arrived";
        EXPECT_FALSE(ready(c()));
        show(c());
        EXPECT_EQ(shows(), 1) << "shown again with nothing loaded";
        finish();
        EXPECT_EQ(rewards, reward);
        load(c());
        run.settle();
        EXPECT_EQ(shows(), 2);
        return;
    }

    if (c().chain.empty()) {
        load(c());
        run.settle();
    }
    ASSERT_TRUE(ready(c()));
    show(c());
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(ready(c()), c().ready_while_on_screen) << "readiness with its ad on screen";
    show(c());
    EXPECT_EQ(shows(), 1) << "a second show of the same ad";

    finish();
    if (c().show_waits) {
        // The second show waited for the next ad and came without another ask.
        run.seconds(1);
        EXPECT_EQ(shows(), 2);
        finish();
    }
    EXPECT_EQ(rewards, reward * shows()) << "each finished show pays once";
    const int shown_so_far = shows();
    if (!c().next_by_itself) {
        EXPECT_FALSE(ready(c())) << "asked for the next ad by itself";
        load(c());
        run.settle();
    }
    EXPECT_TRUE(ready(c())) << "the next ad was not asked for";
    show(c());
    EXPECT_EQ(shows(), shown_so_far + 1);
}

// The refill that a reward arriving before its video's close asks for while
// the video is still on screen: whatever the network says of it, the adapter
// is ready afterwards only with an ad it can show.
class RefillConformance : public FullScreenConformance {};

TEST_P(RefillConformance, ALoadAskedWhileItsAdIsOnScreenGivesAnAdThatShowsAfterTheClose) {
    start_with_an_ad_asked_for();
    ASSERT_TRUE(ready(c()));
    show(c());
    ASSERT_EQ(shows(), 1);
    load(c());
    finish();
    run.settle();
    EXPECT_TRUE(ready(c())) << "the ad loaded behind the one on screen is gone";
    show(c());
    EXPECT_EQ(shows(), 2) << "ready, but nothing to show";
}

// A network that shows its ad as it arrives is never ready, so never asked to refill.
INSTANTIATE_TEST_SUITE_P(Adapters, RefillConformance,
                         ::testing::ValuesIn(params([](const AdapterCase& c) {
                             return c.format != AdFormat::Banner && !c.shown_on_arrival;
                         })),
                         name_of);

INSTANTIATE_TEST_SUITE_P(Adapters, FullScreenConformance,
                         ::testing::ValuesIn(params([](const AdapterCase& c) {
                             return c.format != AdFormat::Banner;
                         })),
                         name_of);

// A library that reports a reward for a video it never showed, or again after
// the show's own: only a show pays, and only once.
class UnearnedRewardConformance : public FullScreenConformance {
  protected:
    void report_rewards() {
        for (const auto& ad : run.backend->scripted()->ads)
            if (ad->network == c().token && ad->listener.rewarded) ad->listener.rewarded();
        run.frame();
    }
};

TEST_P(UnearnedRewardConformance, OnlyAShowOfTheVideoPaysAndOnlyOnce) {
    int rewards = 0;
    AdsMainManagerController::videocomplete.subscribe(
        this, [&](const void*, const AdEventArgs&) { ++rewards; });
    start_with_an_ad_asked_for();
    if (!c().shown_on_arrival) {
        ASSERT_TRUE(ready(c()));
        report_rewards();
        EXPECT_EQ(rewards, 0) << "paid for a video never shown";
        show(c());
    }
    ASSERT_EQ(shows(), 1);
    finish();
    EXPECT_EQ(rewards, 1);
    report_rewards();
    EXPECT_EQ(rewards, 1) << "a show paid twice";
}

INSTANTIATE_TEST_SUITE_P(Adapters, UnearnedRewardConformance, ::testing::ValuesIn([] {
                             std::vector<Param> out;
                             for (auto& c : cases())
                                 if (c.format == AdFormat::Rewarded)
                                     out.emplace_back(c, BackendKind::Scripted);
                             return out;
                         }()),
                         name_of);

// ---------------------------------------------------------------- event log

class EventLogConformance : public AdapterConformance {};

// The network's event log says which placement a show was for, whatever the
// ad was loaded for (a banner loaded at start, shown later by the banner walk).
TEST_P(EventLogConformance, AShowAskedForAPlacementCarriesItInTheEventLog) {
    will_fill(true);
    run.start();
    run.settle();
    if (c().chain.empty() || c().shown_on_arrival) {
        load(c());
        run.settle();
    }
    if (!c().shown_on_arrival) show(c());
    run.settle();
    const auto made = run.backend->shown(c().token, c().format);
    ASSERT_FALSE(made.empty());
    const int asked = c().format == AdFormat::Interstitial ? 0
                      : c().format == AdFormat::Rewarded   ? 4
                                                           : 3;
    EXPECT_EQ(made.back().placement, asked);
}

INSTANTIATE_TEST_SUITE_P(Adapters, EventLogConformance, ::testing::ValuesIn([] {
                             std::vector<Param> out;
                             for (auto& c : cases()) out.emplace_back(c, BackendKind::Simulated);
                             return out;
                         }()),
                         name_of);

// ---------------------------------------------------------------- readiness

class ClientReadinessConformance : public AdapterConformance {};

// The library drops an ad it had reported loaded (it expired, or another
// request took its place): the adapter's flag may say otherwise, the client decides.
TEST_P(ClientReadinessConformance, AnAdItsClientNoLongerHoldsIsNotReady) {
    start_with_an_ad_asked_for();
    ASSERT_TRUE(ready(c()));
    for (auto& ad : run.backend->scripted()->of(c().token, c().format)) ad->loaded = false;
    EXPECT_FALSE(ready(c()));
    show(c());
    EXPECT_EQ(shows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Adapters, ClientReadinessConformance, ::testing::ValuesIn([] {
                             std::vector<Param> out;
                             for (auto& c : cases())
                                 if (c.client_tells_loaded)
                                     out.emplace_back(c, BackendKind::Scripted);
                             return out;
                         }()),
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

INSTANTIATE_TEST_SUITE_P(Adapters, GatedConformance,
                         ::testing::ValuesIn(params([](const AdapterCase& c) {
                             return static_cast<bool>(c.gate_off);
                         })),
                         name_of);

}  // namespace
}  // namespace adapter_test
