// One suite over the seven simulated client libraries: each is driven through
// its own header, the way its adapter will, and must behave as the one
// simulation says.
#include "host/ads/simulated_ad_networks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/event_log.h"

namespace {

using host::ads::AdProfile;
using host::ads::Network;
using host::ads::SimulatedAdNetworks;
using namespace platform::ads;

// Every network fills (or not) after 1 s and shows for 5 s.
AdProfile profile(double fill) {
    AdProfile p;
    // Only the two full-screen formats are set here. A banner keeps the profile's default, so a
    // test that needs a banner has to fill in its entry itself.
    for (Network n : host::ads::networks())
        for (auto f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            auto& fp = p.at(n, f);
            fp.fill = fill;
            // Equal bounds leave no spread in the latency, so a check at 1.1 s is just past the
            // answer and one made inside the call is before it.
            fp.latency_min = fp.latency_max = 1;
            fp.show_seconds = 5;
            // The text carries the network's own token, so a failure reported under the wrong
            // network cannot match.
            fp.error = std::string("no ad at ") + host::ads::network_token(n);
        }
    return p;
}

// One client library as its adapter drives it: start it, ask for an
// interstitial or a video, ask whether one is ready, show it; and what it
// tells of a reward, in its own way.
struct Driver {
    // The request is handed over on each call, so a test can change the consent or placement
    // between a load and its show.
    std::function<void(const AdRequest&)> load;
    std::function<bool()> ready;
    std::function<void(const AdRequest&)> show;
    // Raised only from the client's own callbacks, so it stays 0 for a client whose reward event
    // nobody subscribes to.
    int rewards = 0;
    std::string error;  // the failure text the client handed over, where it hands one
};

// A case holds a recipe and no client: `make` runs again for every simulation that is built, so no
// driver state leaks from one test into the next.
struct ClientCase {
    Network network;
    AdFormat format;
    std::function<std::shared_ptr<Driver>(AdClients&)> make;
};

// The listener keeps a bare pointer, so the driver must outlive the calls it gets. A shared
// pointer would tie a knot, since the driver's closures own the ad object the listener is set on.
// `received` is for clients whose readiness is followed through callbacks, and with null the
// loaded event is left unheard.
AdListener noting(Driver* d, bool* received = nullptr) {
    AdListener l;
    if (received) l.loaded = [received] { *received = true; };
    l.failed = [d](const std::string& e) { d->error = e; };
    l.rewarded = [d] { ++d->rewards; };
    return l;
}

// The two formats differ in ownership. The video is an object of the client's, used by reference
// and asked directly whether it is loaded; the interstitial is created here and lives as long as
// the closures that share it.
std::shared_ptr<Driver> admob(AdClients& c, AdFormat f) {
    auto d = std::make_shared<Driver>();
    c.admob->set_consent(Consent::NonPersonalized);
    if (f == AdFormat::Rewarded) {
        AdmobRewardedVideo& v = c.admob->rewarded_video();
        v.set_listener(noting(d.get()));
        d->load = [&v](const AdRequest& r) { v.load(r, "admob-video"); };
        d->ready = [&v] { return v.is_loaded(); };
        d->show = [&v](const AdRequest& r) { v.show(r); };
        return d;
    }
    auto ad = std::shared_ptr<AdmobInterstitial>(c.admob->create_interstitial("admob-inter"));
    // The flag sits on the heap because the listener and `ready` both use it after this function
    // has returned.
    auto loaded = std::make_shared<bool>(false);
    AdListener l = noting(d.get(), loaded.get());
    // Clearing on the shown event, not on the call to show, means a show that never starts leaves
    // the flag as it was.
    l.shown = [loaded] { *loaded = false; };
    ad->set_listener(l);
    d->load = [ad](const AdRequest& r) { ad->load(r); };
    d->ready = [loaded] { return *loaded; };
    d->show = [ad](const AdRequest& r) { ad->show(r); };
    return d;
}

// Both formats follow readiness through one flag, set by the loaded event and cleared by the shown
// event, so `ready` is the same closure for either kind of ad.
std::shared_ptr<Driver> audience_network(AdClients& c, AdFormat f) {
    auto d = std::make_shared<Driver>();
    auto loaded = std::make_shared<bool>(false);
    c.audience_network->set_consent(Consent::NonPersonalized);
    AdListener l = noting(d.get(), loaded.get());
    l.shown = [loaded] { *loaded = false; };
    if (f == AdFormat::Rewarded) {
        auto ad = std::shared_ptr<FbRewardedVideoAd>(
            c.audience_network->create_rewarded_video("fb-video"));
        ad->set_listener(l);
        d->load = [ad](const AdRequest& r) { ad->load(r); };
        d->show = [ad](const AdRequest& r) { ad->show(r); };
    } else {
        auto ad =
            std::shared_ptr<FbInterstitialAd>(c.audience_network->create_interstitial("fb-inter"));
        // The interstitial's listener wraps the common one and has a second part, which is left
        // empty here.
        ad->set_listener(FbInterstitialAd::Listener{l, {}});
        d->load = [ad](const AdRequest& r) { ad->load(r); };
        d->show = [ad](const AdRequest& r) { ad->show(r); };
    }
    d->ready = [loaded] { return *loaded; };
    return d;
}

std::shared_ptr<Driver> unity_ads(AdClients& c, AdFormat f) {
    auto d = std::make_shared<Driver>();
    UnityAdsClient* u = c.unity_ads;
    const std::string placement = f == AdFormat::Rewarded ? "rewardedVideo" : "video";
    // The library loads by itself once initialised, with the consent it was told.
    d->load = [u](const AdRequest& r) {
        // Consent has to come before `initialize`, because initialising is what starts the
        // loading; the request itself is not passed to the library here.
        u->set_consent(r.consent);
        if (u->is_supported()) u->initialize("unity-game", false);
    };
    // Both answers are needed: the placement must be ready and also showable.
    d->ready = [u, placement] { return u->is_ready(placement) && u->is_showable(placement); };
    // This closure is stored in the driver itself, so capturing the shared pointer would make the
    // driver own itself and never be freed. A reward counts only for the rewarded placement with a
    // Completed outcome; a plain video watched to its end adds nothing.
    d->show = [u, raw = d.get(), placement](const AdRequest& r) {
        u->show(placement, r, [raw, placement](VideoOutcome o) {
            if (placement == "rewardedVideo" && o == VideoOutcome::Completed) ++raw->rewards;
        });
    };
    return d;
}

std::shared_ptr<Driver> chartboost(AdClients& c, AdFormat f) {
    auto d = std::make_shared<Driver>();
    ChartboostClient* cb = c.chartboost;
    const char* at = ChartboostClient::kDefaultLocation;
    cb->set_consent(Consent::NonPersonalized);
    cb->create("cb-app", "cb-signature");
    cb->set_auto_cache_ads(true);
    // The subscription shares ownership of the driver, so the counter stays valid for as long as
    // the client keeps the callback, even after the fixture has let its own pointer go.
    cb->subscribe_rewarded_video_completed([d](const std::string&, int) { ++d->rewards; });
    const bool video = f == AdFormat::Rewarded;
    // The copy capture takes only the names used inside, which are the client pointer, the
    // location and the format flag. The driver is not among them, so no ownership cycle arises.
    d->load = [=](const AdRequest& r) {
        video ? cb->cache_rewarded_video(at, r) : cb->cache_interstitial(at, r);
    };
    d->ready = [=] { return video ? cb->has_rewarded_video(at) : cb->has_interstitial(at); };
    d->show = [=](const AdRequest& r) {
        video ? cb->show_rewarded_video(at, r) : cb->show_interstitial(at, r);
    };
    return d;
}

// No reward callback is registered, so `rewards` stays 0 here even for a video that is watched to
// its end; the first test below expects exactly that.
std::shared_ptr<Driver> ironsource(AdClients& c, AdFormat f) {
    auto d = std::make_shared<Driver>();
    IronSourceClient* is = c.ironsource;
    const bool video = f == AdFormat::Rewarded;
    d->load = [=](const AdRequest& r) {
        is->set_consent(r.consent);
        is->init("is-key");
        // Only the interstitial is asked for explicitly. For a video, consent and `init` are all
        // the driver does, and the test then waits for it to become available.
        if (!video) is->load_interstitial(r);
    };
    d->ready = [=] {
        return video ? is->is_rewarded_video_available() : is->is_interstitial_ready();
    };
    d->show = [=](const AdRequest& r) {
        video ? is->show_rewarded_video(r) : is->show_interstitial(r);
    };
    return d;
}

std::shared_ptr<Driver> applovin(AdClients& c, AdFormat f) {
    auto d = std::make_shared<Driver>();
    AppLovinClient* al = c.applovin;
    al->set_consent(Consent::NonPersonalized);
    al->set_sdk_key("al-key");
    al->initialize_sdk();
    // Everything arrives as text through one receiver, so a reward is recognised by its prefix and
    // the details after the bar are ignored. The kind of ad that comes with the message is not
    // looked at.
    al->set_event_receiver("Scene", [d](const std::string& m, AdFormat) {
        if (m.starts_with("REWARDAPPROVEDINFO|")) ++d->rewards;
    });
    const bool video = f == AdFormat::Rewarded;
    d->load = [=](const AdRequest& r) {
        video ? al->load_rewarded_interstitial(r) : al->preload_interstitial(r);
    };
    d->ready = [=] {
        return video ? al->is_rewarded_interstitial_ready() : al->has_preloaded_interstitial();
    };
    d->show = [=](const AdRequest& r) {
        video ? al->show_rewarded_interstitial(r) : al->show_interstitial(r);
    };
    return d;
}

// One load call serves both formats and the mode tells them apart. The show call names no mode, so
// what appears depends on what was loaded before.
std::shared_ptr<Driver> startapp(AdClients& c, AdFormat f) {
    auto d = std::make_shared<Driver>();
    StartAppClient* sa = c.startapp;
    auto received = std::make_shared<bool>(false);
    sa->set_consent(Consent::NonPersonalized);
    sa->set_video_listener([d] { ++d->rewards; });
    const auto mode = f == AdFormat::Rewarded ? StartAppClient::AdMode::RewardedVideo
                                              : StartAppClient::AdMode::FullPage;
    // The listener goes in with each load instead of being set once. The driver is captured bare
    // because this closure is one of its own members.
    d->load = [sa, mode, received, raw = d.get()](const AdRequest& r) {
        sa->load_ad(mode, r, noting(raw, received.get()));
    };
    d->ready = [received] { return *received; };
    d->show = [=](const AdRequest& r) {
        // A second listener, for the display alone: it clears the flag once the ad is on screen
        // and hears nothing else, so a failed show leaves no text in `error`.
        AdListener display;
        display.shown = [received] { *received = false; };
        sa->show_ad(r, display);
    };
    return d;
}

std::vector<ClientCase> all_cases() {
    using Make = std::shared_ptr<Driver> (*)(AdClients&, AdFormat);
    const std::pair<Network, Make> makers[] = {
        {Network::Admob, admob},           {Network::AudienceNetwork, audience_network},
        {Network::UnityAds, unity_ads},    {Network::Chartboost, chartboost},
        {Network::IronSource, ironsource}, {Network::AppLovin, applovin},
        {Network::StartApp, startapp}};
    // Seven makers times two formats give 14 cases, all interstitials first and then all videos.
    std::vector<ClientCase> out;
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded})
        for (auto [n, make] : makers)
            out.push_back({n, f, [make, f](AdClients& c) { return make(c, f); }});
    return out;
}

// Members are destroyed in reverse order, so the driver and its ad objects go first, then the
// networks, and last the log the networks were given a pointer to. Keep the declarations in this
// order.
class SimulatedClient : public ::testing::TestWithParam<ClientCase> {
  protected:
    void build(double fill) {
        driver.reset();  // its ad objects belong to the networks about to go
        // Recording is switched on before the networks exist, so nothing they log from their
        // construction on is missed.
        log.set_recording(true);
        networks = std::make_unique<SimulatedAdNetworks>(&log, profile(fill), 3);
        clients = networks->clients();
        driver = GetParam().make(clients);
    }
    // Time moves only through here, in steps of a sixtieth: 4.5 s is 270 steps, and a part of a
    // step is rounded up to a whole one.
    void seconds(double s) {
        for (int i = 0; i < s * 60; ++i) networks->step(1.0 / 60);
    }
    // Returns copies in the order they were recorded; an empty `op` selects every ad event. The
    // log outlives a rebuild, so events of an earlier simulation are included unless the log was
    // cleared.
    std::vector<nlohmann::json> ad_events(const std::string& op = "") const {
        std::vector<nlohmann::json> out;
        for (const auto& e : log.recorded())
            if (e["kind"] == "ad" && (op.empty() || e["op"] == op)) out.push_back(e);
        return out;
    }
    engine::EventLog log;
    std::unique_ptr<SimulatedAdNetworks> networks;
    AdClients clients;
    std::shared_ptr<Driver> driver;
};

TEST_P(SimulatedClient, AFilledAdIsReadyShownOnceCoversTheGameAndCloses) {
    build(1);
    const AdRequest asked{Consent::Personalized, 2};
    driver->load(asked);
    EXPECT_FALSE(driver->ready()) << "nothing arrives inside the call";
    seconds(1.1);
    ASSERT_TRUE(driver->ready());
    driver->show(asked);
    EXPECT_TRUE(networks->covering());
    // The ad runs for 5 s, so it must still cover the game 4.5 s after the show and be gone at 5.5
    // s.
    seconds(4.5);
    EXPECT_TRUE(networks->covering());
    seconds(1);
    EXPECT_FALSE(networks->covering());

    const std::string token = host::ads::network_token(GetParam().network);
    const auto shows = ad_events("show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["network"], token);
    EXPECT_EQ(shows[0]["format"], format_token(GetParam().format));
    // The placement given with the request must come out unchanged in the event.
    EXPECT_EQ(shows[0]["placement"], 2);
    EXPECT_EQ(ad_events("closed").size(), 1u);
    EXPECT_EQ(networks->simulation().stats().refused_shows, 0);
    EXPECT_EQ(driver->rewards,
              GetParam().format == AdFormat::Rewarded && GetParam().network != Network::IronSource
                  ? 1
                  : 0)
        << "a reward reaches the client's own reward event (ironSource's is not listened to)";
}

TEST_P(SimulatedClient, NoFillLeavesNothingReadyAndTellsTheNetworksText) {
    build(0);
    driver->load(AdRequest{Consent::Personalized, std::nullopt});
    seconds(2);
    EXPECT_FALSE(driver->ready());
    // Showing with nothing loaded must be harmless: no ad may cover the game.
    driver->show(AdRequest{Consent::Personalized, std::nullopt});
    EXPECT_FALSE(networks->covering());
    const auto failed = ad_events("failed");
    // Stops the test here when there is no failure, since the first one is read by index below.
    ASSERT_FALSE(failed.empty());
    const std::string text =
        std::string("no ad at ") + host::ads::network_token(GetParam().network);
    EXPECT_EQ(failed[0]["error"], text);
    // Where the library hands its text to the game, it is the same text.
    if (!driver->error.empty()) {
        // A client that reports no text to the driver leaves `error` empty and is judged by the
        // event log alone.
        EXPECT_EQ(driver->error, text);
    }
}

TEST_P(SimulatedClient, EveryRequestCarriesTheConsentItWasMadeWith) {
    build(1);
    driver->load(AdRequest{Consent::NonPersonalized, std::nullopt});
    seconds(1.1);
    ASSERT_TRUE(driver->ready());
    driver->show(AdRequest{Consent::NonPersonalized, 1});
    seconds(6);
    const auto refused = ad_events();
    // Without a minimum, the loop below would pass on an empty list.
    ASSERT_GE(refused.size(), 4u);
    for (const auto& e : refused) EXPECT_EQ(e["personalized"], false) << e.dump();
    // Consent given in between: a request made now says so.
    const size_t loads_before = ad_events("load").size();
    driver->load(AdRequest{Consent::Personalized, std::nullopt});
    const auto loads = ad_events("load");
    // The second call need not lead to a new load at once, so the consent is checked only where
    // the count has grown.
    if (loads.size() > loads_before) {
        EXPECT_EQ(loads.back()["personalized"], true) << loads.back().dump();
    }
}

// A withdrawal is told to every client at once, the way the consent panels tell it.
TEST_P(SimulatedClient, AfterAWithdrawalNoLoadIsPersonalisedAndTheAdHeldWithConsentIsNotShown) {
    for (double fill : {1.0, 0.0}) {
        SCOPED_TRACE(fill ? "every network fills" : "nothing fills");
        // Both rounds share one log, so the first round's events must go before the second is
        // counted.
        log.clear_recorded();
        build(fill);
        // Several makers start their client without consent, so it has to be granted to all of
        // them before the load.
        tell_consent(clients, Consent::Personalized);
        driver->load(AdRequest{Consent::Personalized, 2});
        seconds(1.1);
        ASSERT_EQ(driver->ready(), fill > 0);
        // Events up to this index may rightly say personalised; every one from here on must not.
        // The index holds because nothing clears the log again within the round.
        const size_t before = ad_events().size();

        tell_consent(clients, Consent::NonPersonalized);
        driver->show(AdRequest{Consent::NonPersonalized, 2});
        EXPECT_FALSE(networks->covering()) << "the ad asked for with consent was dropped";
        // Long enough for every library's own retries and reloads after a show.
        for (int i = 0; i < 3; ++i) {
            // Three rounds of 31 s make 93 s. Showing whatever has become ready in each round also
            // brings the loads that follow a show under the check.
            seconds(31);
            if (driver->ready()) driver->show(AdRequest{Consent::NonPersonalized, 2});
        }
        const auto all = ad_events();
        int loads = 0, shows = 0;
        for (size_t i = before; i < all.size(); ++i) {
            loads += all[i]["op"] == "load";
            shows += all[i]["op"] == "show";
            EXPECT_FALSE(all[i]["personalized"].get<bool>()) << all[i].dump();
        }
        // With no fill there is nothing to show, so that round only proves that no later event is
        // personalised.
        if (fill > 0) {
            EXPECT_GT(loads, 0) << "the dropped ad is asked for again";
            EXPECT_GT(shows, 0);
        }
    }
}

// The result becomes part of the test's name, and GoogleTest accepts only letters, digits and
// underscores there and wants each name unique.
std::string case_name(const ::testing::TestParamInfo<ClientCase>& info) {
    std::string n = host::ads::network_token(info.param.network);
    return n + "_" + format_token(info.param.format);
}

// The 14 cases run through each of the four tests above, 56 tests in all.
INSTANTIATE_TEST_SUITE_P(SevenNetworks, SimulatedClient, ::testing::ValuesIn(all_cases()),
                         case_name);

// The AppLovin library's texts are the same for every kind of ad; what each
// message is about comes with it. A preloaded banner waits off screen.
TEST(SimulatedAppLovin, EachMessageNamesTheKindOfAdItIsAboutAndAPreloadedBannerWaits) {
    AdProfile p = profile(1);
    // The shared profile leaves banners alone, so this one borrows the interstitial's fill and
    // one-second latency.
    p.at(Network::AppLovin, AdFormat::Banner) = p.at(Network::AppLovin, AdFormat::Interstitial);
    engine::EventLog log;
    SimulatedAdNetworks networks(&log, p, 3);
    AppLovinClient* al = networks.clients().applovin;
    std::vector<std::string> heard;
    al->set_event_receiver("Scene", [&](const std::string& m, AdFormat about) {
        heard.push_back(m + " " + format_token(about));
    });
    const AdRequest asked{Consent::Personalized, std::nullopt};
    al->preload_interstitial(asked);
    al->load_rewarded_interstitial(asked);
    al->preload_banner(asked);
    // 90 steps are 1.5 s, past the one-second latency of all three ads.
    for (int i = 0; i < 90; ++i) networks.step(1.0 / 60);
    // The latencies are equal, so the messages are expected in the order of the requests.
    EXPECT_EQ(heard, (std::vector<std::string>{"LOADED interstitial", "LOADED rewarded",
                                               "LOADED banner"}));
    EXPECT_TRUE(networks.simulation().banners_on_screen().empty());
    al->show_banner(AppLovinClient::kCentre, AppLovinClient::kBottom, asked);
    ASSERT_EQ(networks.simulation().banners_on_screen().size(), 1u);
    EXPECT_EQ(networks.simulation().banners_on_screen()[0].network, Network::AppLovin);
}

}  // namespace
