// The interstitial placements with round robin off: up to three passes over the
// placement's order, a load started on every network found not ready, the
// house-ad fallback once all passes found nothing.
#include <utility>

#include "tests/mediation/mediation_fixture.h"

namespace mediation_test {
namespace {

using Calls = std::vector<std::string>;

struct WalkCase {
    const char* name;
    int mp_id;                                         // 0 selection, 1 gp, 2 exit
    std::vector<std::pair<const char*, int>> entries;  // token, position
    std::vector<const char*> ready;
    Calls journal;      // every network call, in order
    bool fallback_ran;  // "ADShow Not AT ALL" recorded
};

// Maps a placement number to its public entry point. A number outside 0 to 2 calls nothing, so
// such a case would see an empty journal.
void ask(AdsMainManagerController& c, int mp_id) {
    if (mp_id == 0) c.Load_Instertitial_Selection_Ad();
    if (mp_id == 1) c.Load_Instertitial_GP_Ad();
    if (mp_id == 2) c.Load_Instertitial();
}

// With nothing anywhere the fallback asks StartApp twice in its six stages.
const Calls kFallbackLoads = {"startapp.load_interstitial", "startapp.load_interstitial"};

// The first list is taken by value, so extending it leaves the caller's list unchanged.
Calls concat(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// MediationTest already brings in gtest's Test base, so the parameters come through
// WithParamInterface; TestWithParam would add a second one.
class OrderWalkTest : public MediationTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(OrderWalkTest, TriesTheOrderAndStartsLoadsOnWhatIsNotReady) {
    const WalkCase& c = GetParam();
    // Positions come from the case, not from a counter, so that a case can leave a gap.
    for (const auto& [token, position] : c.entries) OrvexAds::ni.addata(c.mp_id, token, position);
    for (const char* token : c.ready) nets[token].interstitial = true;
    ask(*controller, c.mp_id);
    EXPECT_EQ(nets.journal, c.journal);
    EXPECT_EQ(events_named("ADShow Not AT ALL") > 0, c.fallback_ran);
}

// A pass looks up positions 0, 1, 2 and so on and ends at the first one without an entry. With fb
// at 0 and admob at 2, position 1 is missing, so admob is not reached though ready, and three
// passes give three fb loads. An entry with an empty token does exist, so the walk steps over it.
// A startapp token counts as a success without a readiness check, which is why that case has no
// fallback.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderWalkTest,
    ::testing::Values(
        WalkCase{"NothingReadyThreePassesThenFallback",
                 0,
                 {{"fb", 0}, {"admob", 1}},
                 {},
                 concat({"fb.load_interstitial@0", "admob.load_interstitial@0",
                         "fb.load_interstitial@0", "admob.load_interstitial@0",
                         "fb.load_interstitial@0", "admob.load_interstitial@0"},
                        kFallbackLoads),
                 true},
        WalkCase{"SecondReadyShowsAfterStartingTheFirstsLoad",
                 1,
                 {{"fb", 0}, {"admob", 1}},
                 {"admob"},
                 {"fb.load_interstitial@1", "admob.show_interstitial@1"},
                 false},
        WalkCase{"FirstReadyAsksNothingElse",
                 2,
                 {{"chartboost", 0}, {"admob", 1}},
                 {"chartboost", "admob"},
                 {"chartboost.show_interstitial@2"},
                 false},
        WalkCase{"EmptyTokenBetweenIsTriedAndPassedOver",
                 0,
                 {{"fb", 0}, {"", 1}, {"admob", 2}},
                 {"admob"},
                 {"fb.load_interstitial@0", "admob.show_interstitial@0"},
                 false},
        WalkCase{"PaddedTokenIsNotTheNetwork", 0, {{" admob", 0}}, {"admob"}, kFallbackLoads, true},
        WalkCase{"CaseMattersInTokens", 0, {{"AdMob", 0}}, {"admob"}, kFallbackLoads, true},
        WalkCase{
            "GapInPositionsHidesTheEntriesBehindIt",
            0,
            {{"fb", 0}, {"admob", 2}},
            {"admob"},
            concat({"fb.load_interstitial@0", "fb.load_interstitial@0", "fb.load_interstitial@0"},
                   kFallbackLoads),
            true},
        WalkCase{"NoListGoesStraightToTheFallback", 0, {}, {}, kFallbackLoads, true},
        WalkCase{"UnityAdsStartsNoLoad",
                 0,
                 {{"unityad", 0}, {"ironsource", 1}},
                 {"ironsource"},
                 {"ironsource.show_interstitial@0"},
                 false},
        WalkCase{"StartAppTokenShowsTheSplashWithoutAsking",
                 2,
                 {{"applovin", 0}, {"startapp", 1}},
                 {},
                 {"applovin.load_interstitial@2", "startapp.show_splash@2"},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// Lookup matches placement and position together, not list order: ironsource is added last but has
// position 0 of placement 1, so it comes first. The fb entries share position 0 but belong to
// placements 0 and 2, so the GP walk skips them. Nothing is ready, so three passes ask each of the
// two networks three times.
TEST_F(MediationTest, TheWalkReadsOnlyItsPlacementsEntriesWhereverTheyStandInTheList) {
    OrvexAds::ni.addata(0, "fb", 0);
    OrvexAds::ni.addata(1, "chartboost", 1);
    OrvexAds::ni.addata(2, "fb", 0);
    OrvexAds::ni.addata(1, "ironsource", 0);
    EXPECT_EQ(controller->get_adnetworkname(1, 0), "ironsource");
    EXPECT_EQ(controller->get_adnetworkname(1, 1), "chartboost");
    EXPECT_EQ(controller->get_adnetworkname(1, 2), "no_namefound");
    EXPECT_EQ(controller->get_adnetworkname(9, 0), "no_namefound");
    controller->Load_Instertitial_GP_Ad();
    EXPECT_EQ(calls("ironsource").size(), 3u);
    EXPECT_EQ(calls("chartboost").size(), 3u);
    EXPECT_TRUE(calls("fb").empty());
}

// The expected log is entry_logs followed by ready_logs or missing_logs, depending on the
// network's state. An empty list means that branch writes no line of its own.
struct TryCase {
    const char* token;
    Calls entry_logs;    // written whether ready or not
    Calls ready_logs;    // then, when ready
    Calls missing_logs;  // then, when not ready
    const char* event;   // recorded before the show
    bool loads;          // a load is started when not ready
};

class NetworkTryTest : public MediationTest, public ::testing::WithParamInterface<TryCase> {
  protected:
    Calls mediation_logs() const {
        Calls out;
        // rfind with position 0 can match only at the start, so this drops lines beginning with
        // "*" and keeps the rest in order.
        for (const auto& l : logs())
            if (l.rfind("*", 0) != 0) out.push_back(l);
        return out;
    }
};

// A ready network returns true, which ends the walk, and starts no load. The placement passed in,
// here 1, reaches the network as the "@1" suffix.
TEST_P(NetworkTryTest, ReadyShowsWithItsEventInBothSinks) {
    const TryCase& c = GetParam();
    nets[c.token].interstitial = true;
    EXPECT_TRUE(controller->show_ADnetworks(c.token, 1));
    EXPECT_EQ(nets.journal, Calls{std::string(c.token) + ".show_interstitial@1"});
    EXPECT_EQ(analytics("usage"), Calls{c.event});
    EXPECT_EQ(analytics("facebook"), Calls{c.event}) << "the Facebook client is initialised";
    EXPECT_EQ(mediation_logs(), concat(c.entry_logs, c.ready_logs));
}

// The false result is what lets the walk go on to the next position. unityad is the one token here
// that returns it without starting a load.
TEST_P(NetworkTryTest, NotReadyRecordsNothingAndStartsItsLoad) {
    const TryCase& c = GetParam();
    EXPECT_FALSE(controller->show_ADnetworks(c.token, 2));
    EXPECT_EQ(nets.journal,
              c.loads ? Calls{std::string(c.token) + ".load_interstitial@2"} : Calls{});
    EXPECT_TRUE(analytics().empty());
    EXPECT_EQ(mediation_logs(), concat(c.entry_logs, c.missing_logs));
}

// The log texts must match exactly, including the leading spaces in the chartboost lines. The
// token doubles as the test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Tokens, NetworkTryTest,
    ::testing::Values(
        TryCase{"admob", {"Admob Func Called . . . . ."}, {}, {}, "ADShow Admob", true},
        TryCase{"fb", {"facebook Func Called . . . . ."}, {}, {}, "ADShow Facebook", true},
        TryCase{"unityad", {"unity Func Called . . . . ."}, {}, {}, "ADShow UnityAD", false},
        TryCase{"chartboost",
                {"Showing chartboost", "In Showing chartboost Fun"},
                {" Available chartboost"},
                {" cache chartboost"},
                "ADShow Chartboost",
                true},
        TryCase{"ironsource",
                {"show_netowrkIronSource"},
                {"IronSource sInterstitialReady"},
                {"IronSource loadInterstitial"},
                "ADShow ironsource",
                true},
        TryCase{"applovin", {"applovin Func Called . . . . ."}, {}, {}, "ADShow Aplovin", true}),
    [](const auto& info) { return std::string(info.param.token); });

TEST_F(MediationTest, TheFacebookSinkHearsNothingBeforeItsClientIsInitialised) {
    host::RecordingFacebookClient uninitialised;
    services.facebook = &uninitialised;
    nets["admob"].interstitial = true;
    controller->show_netowrkAdmob(0);
    EXPECT_EQ(analytics("usage"), Calls{"ADShow Admob"});
    EXPECT_TRUE(analytics("facebook").empty());
    // The replacement client is a local, so the fixture's own is put back before it goes out of
    // scope and leaves services with a dangling pointer. The checks above are EXPECTs, which do
    // not return early, so this line is reached.
    services.facebook = &facebook;
}

// show_startapp takes no placement, so its journal entries carry no "@" suffix. The first call
// starts a load and records no event; the second shows, which gives the single event.
TEST_F(MediationTest, TheStartAppInterstitialTryFollowsTheSamePattern) {
    EXPECT_FALSE(controller->show_startapp());
    nets["startapp"].interstitial = true;
    EXPECT_TRUE(controller->show_startapp());
    EXPECT_EQ(nets.journal, (Calls{"startapp.load_interstitial", "startapp.show_interstitial"}));
    EXPECT_EQ(analytics(), Calls{"ADShow StartApp"});
    EXPECT_EQ(logs().front(), "show_startapp Func Called . . . . .");
}

// Tokens are compared whole: "unity" is not "unityad", and the trailing space in "admob " is not
// trimmed. The result is the same false as for a network that is not ready, so a walk passes over
// such an entry.
TEST_F(MediationTest, AnUnknownTokenIsNotReadyAndAsksNoNetwork) {
    for (const char* token : {"mopub", "", "unity", "admob "})
        EXPECT_FALSE(controller->show_ADnetworks(token, 0)) << token;
    EXPECT_TRUE(nets.journal.empty());
}

}  // namespace
}  // namespace mediation_test
