// The banner side: one banner shown from the order unless one is on screen,
// loads started on what has not loaded, every banner hidden at once, the
// splash interstitial's walk and the native-ad placement lookup.
#include "tests/mediation/mediation_fixture.h"

namespace mediation_test {
namespace {

using Calls = std::vector<std::string>;

// The on-screen check covers all three networks, not just those in the order: the order names
// admob alone, yet fb or applovin on screen stops the call too, before even "First Banner" is
// recorded.
TEST_F(MediationTest, ABannerOnScreenStopsTheRequestBeforeAnythingIsRecorded) {
    order(3, {"admob"});
    for (const char* token : {"admob", "fb", "applovin"}) {
        nets.journal.clear();
        nets[token].banner_on_screen = true;
        controller->Load_Banner_Ad();
        EXPECT_TRUE(nets.journal.empty()) << token;
        EXPECT_TRUE(analytics().empty()) << token;
        // Cleared so that the next round tests its own network alone.
        nets[token].banner_on_screen = false;
    }
}

struct BannerCase {
    const char* name;
    std::vector<const char*> order;
    std::vector<const char*> loaded;  // banner flags set by the adapters
    Calls journal;
    Calls events;
};

class BannerOrderTest : public MediationTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerOrderTest, ShowsTheFirstLoadedBannerInOnePass) {
    const BannerCase& c = GetParam();
    int position = 0;
    // Positions run from 0 without a gap; 3 is the placement Load_Banner_Ad reads.
    for (const char* t : c.order) OrvexAds::ni.addata(3, t, position++);
    // Converting each entry to std::string makes the comparisons below compare text; == on two
    // const char* would compare addresses.
    for (const std::string t : c.loaded) {
        if (t == "admob") controller->is_admobbaner = true;
        if (t == "fb") controller->is_facebookbaner = true;
        if (t == "applovin") controller->is_ApLovinbaner = true;
    }
    controller->Load_Banner_Ad();
    EXPECT_EQ(nets.journal, c.journal);
    EXPECT_EQ(analytics(), c.events);
}

// SecondLoaded traces one pass: fb has no banner, so its load starts, then admob shows and the
// walk ends. An AppLovin that is not loaded leaves no journal entry, so admob, applovin, fb gives
// just two loads. unity is passed over without a call.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerOrderTest,
    ::testing::Values(BannerCase{"SecondLoaded",
                                 {"fb", "admob"},
                                 {"admob"},
                                 {"fb.load_banner@3", "admob.show_banner@3"},
                                 {"First Banner", "ADShow Banner Admob"}},
                      BannerCase{"NothingLoadedEndsWithTheFallback",
                                 {"admob", "applovin", "fb"},
                                 {},
                                 {"admob.load_banner@3", "fb.load_banner@3"},
                                 {"First Banner", "NotATALL Banner"}},
                      BannerCase{"EmptyList", {}, {}, {}, {"First Banner", "NotATALL Banner"}},
                      BannerCase{"AppLovin",
                                 {"applovin"},
                                 {"applovin"},
                                 {"applovin.show_banner@3"},
                                 {"First Banner", "ADShow Banner Aplovin"}},
                      BannerCase{"UnityIsNoBannerToken",
                                 {"unity", "fb"},
                                 {"fb"},
                                 {"fb.show_banner@3"},
                                 {"First Banner", "ADShow Banner Facebook"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No order is set, so this is the EmptyList case with the switch on: the walk finds nothing and
// "NotATALL Banner" is left out.
TEST_F(MediationTest, TheBannerFallbackIsSilentWhileStartAppIsSwitchedOff) {
    OrvexAds::AD_DisableStartApp = true;
    controller->Load_Banner_Ad();
    EXPECT_EQ(analytics(), Calls{"First Banner"});
}

TEST_F(MediationTest, TheBannerRotationGoesRoundItsThreeNetworks) {
    OrvexAds::BannerAd_RoundRobin = true;
    // Call 1 asks AdMob; call 2 asks Audience Network and, when that fails, goes on to AppLovin;
    // calls 3 and 4 repeat this. AppLovin's failed step makes no network call, so the journal
    // holds four loads.
    for (int call = 0; call < 4; ++call) controller->Load_Banner_Ad();
    EXPECT_EQ(nets.journal, (Calls{"admob.load_banner@3", "fb.load_banner@3", "admob.load_banner@3",
                                   "fb.load_banner@3"}));
    EXPECT_EQ(events_named("NotATALL Banner"), 2) << "each failed AppLovin step";
    controller->is_ApLovinbaner = true;
    controller->Load_Banner_Ad();  // AdMob's turn
    controller->Load_Banner_Ad();  // Audience Network fails, AppLovin shows in the same call
    EXPECT_EQ(calls("applovin"), Calls{"applovin.show_banner@3"});
    EXPECT_EQ(analytics().back(), "ADShow Banner applovin");
}

// AdMob and AppLovin are told to hide on both calls although neither was marked as shown; fb gets
// its call the first time only, giving 3 + 2 entries.
TEST_F(MediationTest, HidingDestroysAShownAudienceNetworkBannerOnce) {
    controller->is_facebookbaner = true;
    nets["fb"].banner_on_screen = true;
    controller->hide_Banner();
    controller->hide_Banner();
    EXPECT_EQ(nets.journal, (Calls{"admob.hide_banner", "fb.hide_banner", "applovin.hide_banner",
                                   "admob.hide_banner", "applovin.hide_banner"}));
}

// Three passes over a one-entry order give three loads, then the call ends without a StartApp
// request or an event.
TEST_F(MediationTest, TheSplashWalkHasNoFallback) {
    order(8, {"fb"});
    controller->Load_Splash_Ad();
    EXPECT_EQ(nets.journal, (Calls{"fb.load_interstitial@8", "fb.load_interstitial@8",
                                   "fb.load_interstitial@8"}));
    EXPECT_TRUE(analytics().empty());
    nets.journal.clear();
    OrvexAds::ni = {};
    controller->Load_Splash_Ad();
    EXPECT_TRUE(nets.journal.empty());
}

// The tag picks the placement (Loading 5, Splash 6, Panal 7) and the token at its first position
// is returned, so applovin wins over fb in 7.
TEST_F(MediationTest, TheNativePlacementIsChosenByTag) {
    order(5, {"fb"});
    order(6, {"admob"});
    order(7, {"applovin", "fb"});
    EXPECT_EQ(controller->Get_Native_Priority("Panal"), "applovin");
    EXPECT_EQ(controller->Get_Native_Priority("Splash"), "admob");
    EXPECT_EQ(controller->Get_Native_Priority("Loading"), "fb");
    EXPECT_EQ(controller->Get_Native_Priority("panal"), "fb") << "unknown tags are Loading";
    OrvexAds::ni = {};
    EXPECT_EQ(controller->Get_Native_Priority("Panal"), "no_namefound");
}

}  // namespace
}  // namespace mediation_test
