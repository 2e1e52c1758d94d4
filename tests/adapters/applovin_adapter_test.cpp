// The AppLovin adapter: its bring-up with and without a key, the banner at
// the client's position codes, the event messages turned into the banner
// flag, the pending preload and the one reward of a shown video.
#include <gtest/gtest.h>

#include "ads/adapters/applovin/applovin_main_menu.h"
#include "ads/mediation/ads_utils.h"
#include "ads/sdk/ad_ids.h"
#include "tests/adapters/five_networks_run.h"

namespace five_networks {
namespace {

using host::ads::FillSteer;

// The adapter is reached through its static instance, so call this only after run.start() has
// built the ad manager object.
ApplovinMainMenu& applovin() {
    return *ApplovinMainMenu::ApplovinMainMenu_ins;
}

// Compares the whole journal in order, so an extra, missing or moved client call fails the test.
// No consent is stored in this run, which is why each load ends in "(n)".
TEST(AppLovinAdapter, AnEmptyKeySkipsTheInitialisationButNotTheFirstLoads) {
    const std::vector<std::string> initialisation = {
        "set_sdk_key(applovin-key)", "initialize_sdk", "set_test_ads_enabled(false)",
        "set_event_receiver(Splash)", "set_rewarded_video_username(demo_user)"};
    const std::vector<std::string> loads = {"preload_interstitial(n)",
                                            "load_rewarded_interstitial(n)", "preload_banner(n)"};
    for (const char* key : {"applovin-key", ""}) {
        SCOPED_TRACE(std::string("key '") + key + "'");
        FiveNetworksRun run;
        // The key has to be set between these two steps: the run's constructor writes
        // "applovin-key" through set_identifiers(), and start() is where the adapter reads it.
        ZebAdSdk::AdIDs::AppLovinId = key;
        run.start();
        std::vector<std::string> expected = *key ? initialisation : std::vector<std::string>{};
        expected.insert(expected.end(), loads.begin(), loads.end());
        // Consent calls are dropped before the comparison, so this test fixes the order of the
        // other calls only. That consent comes before initialize_sdk is checked in the shared
        // consent test.
        std::vector<std::string> seen;
        for (const auto& c : run.applovin_calls.calls)
            if (c.rfind("set_consent", 0) != 0) seen.push_back(c);
        EXPECT_EQ(seen, expected);
        // The adapter stores the configured key in both cases, even when it initialises nothing
        // with it.
        EXPECT_EQ(applovin().SDK_KEY, key);
    }
}

// The adapter's own state and the client's calls are checked separately. With "left" the banner
// counts as shown for the mediation although no show_banner reaches the client.
TEST(AppLovinAdapter, TheBannerGoesToTheCentreOfTheEdgeItsPositionNames) {
    struct Case {
        const char* position;
        std::vector<std::string> calls;
    };
    // Both positions use -10000 for x and differ in y: -50000 for "bottom", -40000 for "top". The
    // journal prints the coordinates as whole numbers, followed by the consent mark.
    const Case cases[] = {
        {"bottom", {"show_banner(-10000,-50000,n)"}},
        {"top", {"show_banner(-10000,-40000,n)"}},
        {"left", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        FiveNetworksRun run;
        run.start();
        AdsUtils::BannerPos = c.position;
        applovin().ShowBanner(3);
        EXPECT_TRUE(applovin().bannershow);
        EXPECT_TRUE(AdNetworkRegistry::entry("applovin").banner_shown());
        EXPECT_EQ(run.applovin_calls.starting("show_banner"), c.calls);
        // The simulated network records its show event while frames are stepped, so time must pass
        // before the events are counted: one for "top" and "bottom", none for "left".
        run.seconds(1);
        EXPECT_EQ(run.ad_events(Network::AppLovin, AdFormat::Banner, "show").size(),
                  c.calls.size());
        // Hiding goes to the client once in every case, including "left", where no banner was
        // requested from it.
        AdNetworkRegistry::entry("applovin").hide_banner();
        EXPECT_FALSE(applovin().bannershow);
        EXPECT_EQ(run.applovin_calls.starting("hide_banner").size(), 1u);
        EXPECT_EQ(run.logged("Showing applovin banner ad"), 1);
        EXPECT_EQ(run.logged("hide applovin banner ad"), 1);
    }
}

TEST(AppLovinAdapter, EventMessagesSetTheBannerFlagAndEndAPendingPreload) {
    constexpr AdFormat kBanner = AdFormat::Banner;
    constexpr AdFormat kInter = AdFormat::Interstitial;
    constexpr AdFormat kVideo = AdFormat::Rewarded;
    // The first three flags are put in place before the message and the last three are expected
    // after it. The order differs between the groups: bannershow opens the first and closes the
    // second.
    struct Case {
        const char* ev;
        AdFormat about;
        bool bannershow, flag_before, preloading_before;
        bool flag_after, preloading_after, bannershow_after;
    };
    // To read a row, take the second: a LOADED banner with bannershow true raises the flag from
    // false to true, while the preload stays false and bannershow stays true.
    const Case cases[] = {
        // The banner's own load makes it available, shown or not.
        {"LOADED", kBanner, false, false, true, true, true, false},
        {"LOADED", kBanner, true, false, false, true, false, true},
        // A failed banner is not loaded and no longer holds the banner's place.
        {"LOADFAILED", kBanner, true, true, false, false, false, false},
        {"LOADFAILED", kBanner, false, true, false, false, false, false},
        // Another kind of ad says nothing about the banner, shown or not.
        {"LOADED", kInter, false, false, false, false, false, false},
        {"LOADED", kInter, true, false, false, false, false, true},
        {"LOADFAILED", kInter, true, true, false, true, false, true},
        // Only the rewarded video's own answer ends its preload.
        {"LOADED", kVideo, false, false, true, false, false, false},
        {"LOADFAILED", kVideo, false, false, true, false, false, false},
        {"LOADED", kInter, false, false, true, false, true, false},
        {"LOADFAILED", kBanner, false, false, true, false, true, false},
        {"DISPLAYED", kBanner, true, false, true, false, true, true},
        {"HIDDEN", kBanner, false, true, false, true, false, false},
        // A reward message never ends the preload, whatever it says after.
        {"REWARDAPPROVEDINFO|10|coins", kVideo, false, false, true, false, true, false},
        {"REWARDREJECTED", kVideo, false, false, true, false, true, false},
        {"", kBanner, true, true, true, true, true, true},
    };
    // One run serves all rows, so each row overwrites all three fields before sending its message
    // and nothing carries over from the row before.
    FiveNetworksRun run;
    run.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ev) + " about " + platform::ads::format_token(c.about));
        applovin().bannershow = c.bannershow;
        run.controller().is_ApLovinbaner = c.flag_before;
        applovin().IsPreloadingRewardedVideo = c.preloading_before;
        applovin().onAppLovinEventReceived(c.ev, c.about);
        EXPECT_EQ(run.controller().is_ApLovinbaner, c.flag_after);
        EXPECT_EQ(applovin().IsPreloadingRewardedVideo, c.preloading_after);
        EXPECT_EQ(applovin().bannershow, c.bannershow_after);
        // At least one, not exactly one, because the log is never cleared between rows and
        // messages such as LOADED appear in several of them.
        EXPECT_GE(run.logged(c.ev), 1) << "the message is logged";
    }
    EXPECT_EQ(run.rewards(), 0) << "a reward message with no video shown pays nothing";
}

// The message is split at "|" into a name, an amount and a currency. "REWARDAPPROVEDINFO|2.5|gems"
// gives "Rewarded 2.5 gems"; an amount that is not a number, or a missing currency, gives the
// unreadable line with the full message instead.
TEST(AppLovinAdapter, ARewardMessageIsLoggedWithItsAmountAndCurrency) {
    struct Case {
        const char* ev;
        const char* line;
    };
    const Case cases[] = {
        {"REWARDAPPROVEDINFO|10|coins", "Rewarded 10 coins"},
        {"REWARDAPPROVEDINFO|2.5|gems", "Rewarded 2.5 gems"},
        {"REWARDAPPROVEDINFO|ten|coins",
         "unreadable AppLovin reward message: REWARDAPPROVEDINFO|ten|coins"},
        {"REWARDAPPROVEDINFO|10", "unreadable AppLovin reward message: REWARDAPPROVEDINFO|10"},
    };
    FiveNetworksRun run;
    run.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ev);
        applovin().onAppLovinEventReceived(c.ev, AdFormat::Rewarded);
        // An exact count works within one shared run because every case expects a different line.
        EXPECT_EQ(run.logged(c.line), 1);
    }
}

TEST(AppLovinAdapter, PreloadOrShowLoadsWhenNothingIsReadyAndShowsWhenAVideoIs) {
    FiveNetworksRun run;
    // Steered before start() so that the load made during bring-up fails too; otherwise a video
    // would already be waiting and the first call would show it.
    run.sim().steer(Network::AppLovin, AdFormat::Rewarded, FillSteer::NoFill);
    run.start();
    run.seconds(1);
    applovin().PreloadOrShowRewardedInterstitial();
    EXPECT_EQ(run.logged("Preloading rewarded ad..."), 1);
    EXPECT_TRUE(applovin().IsPreloadingRewardedVideo);
    // The profile answers after 0.2 s, so one second is enough for the failure to arrive and clear
    // the flag.
    run.seconds(1);
    EXPECT_FALSE(applovin().IsPreloadingRewardedVideo) << "the failure ends the preload";

    run.sim().steer(Network::AppLovin, AdFormat::Rewarded, FillSteer::Fill);
    // The failed preload left nothing behind, so a new load is needed after steering to Fill. It
    // is called directly, and the next call then finds a ready video and takes the show branch
    // without raising the preload flag.
    applovin().LoadRewardedInterstitial();
    run.seconds(1);
    applovin().PreloadOrShowRewardedInterstitial();
    EXPECT_EQ(run.logged("Showing rewarded ad..."), 1);
    EXPECT_FALSE(applovin().IsPreloadingRewardedVideo);
    // Three seconds cover the one-second video and its reward message, so a second payment within
    // that time would also be counted below.
    run.seconds(3);
    EXPECT_EQ(run.ad_events(Network::AppLovin, AdFormat::Rewarded, "show").size(), 1u);
    EXPECT_EQ(run.logged("Rewarded 10 coins"), 1);
    EXPECT_EQ(run.rewards(), 1);
}

TEST(AppLovinAdapter, TheInterstitialShowsOnlyWhatTheClientHasPreloaded) {
    FiveNetworksRun run;
    // With no fill at bring-up, the first show request finds nothing preloaded and must stop
    // before the client.
    run.sim().steer(Network::AppLovin, AdFormat::Interstitial, FillSteer::NoFill);
    run.start();
    run.seconds(1);
    applovin().ShowInterstitial(2);
    EXPECT_TRUE(run.applovin_calls.starting("show_interstitial").empty());
    run.sim().steer(Network::AppLovin, AdFormat::Interstitial, FillSteer::Fill);
    AdNetworkRegistry::entry("applovin").load_interstitial(2);
    run.seconds(1);
    AdNetworkRegistry::entry("applovin").show_interstitial(2);
    EXPECT_EQ(run.applovin_calls.starting("show_interstitial").size(), 1u);
    // Both requests write the line, but only the second reached the client: the log records the
    // attempt, the journal the actual show.
    EXPECT_EQ(run.logged("Showing interstitial ad"), 2);
}

}  // namespace
}  // namespace five_networks
