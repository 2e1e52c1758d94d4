// The rewarded-video side: one pass over the video order with the StartApp
// fallback, the fixed cascades, and the reward raised once per give_Reward
// with the networks refilled after it.
#include "tests/mediation/mediation_fixture.h"

namespace mediation_test {
namespace {

using Calls = std::vector<std::string>;

/// The analytics events of the rewarded side, in order, without the request's own event.
Calls show_events(const std::vector<std::string>& all) {
    Calls out;
    // Drops every occurrence of the request event, wherever it stands, so a test that cares about
    // its place has to check the unfiltered list.
    for (const auto& e : all)
        if (e != "First RewardVideo Call") out.push_back(e);
    return out;
}

// Positions are written out in each row, unlike with the fixture's order(), so that a row can
// leave a gap in them.
struct VideoWalkCase {
    const char* name;
    std::vector<std::pair<const char*, int>> entries;  // token, position of placement 4
    std::vector<const char*> ready;
    bool startapp_off;
    Calls journal;
    Calls events;
};

class VideoOrderWalkTest : public MediationTest,
                           public ::testing::WithParamInterface<VideoWalkCase> {};

// The journal must match in full, which proves both the order of the tries and that no network was
// asked a second time.
TEST_P(VideoOrderWalkTest, WalksTheOrderOnceAndFallsBackToAStartAppRequest) {
    const VideoWalkCase& c = GetParam();
    for (const auto& [token, position] : c.entries) OrvexAds::ni.addata(4, token, position);
    // Sets the rewarded flag, which is separate from the interstitial one used in the other
    // mediation tests.
    for (const char* token : c.ready) nets[token].rewarded = true;
    OrvexAds::AD_DisableStartApp = c.startapp_off;
    controller->loadReward_VideoAd();
    EXPECT_EQ(nets.journal, c.journal);
    const auto events = analytics();
    // An assertion that stops the test here, because front() on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "First RewardVideo Call");
    EXPECT_EQ(show_events(events), c.events);
}

// Each token is tried once: if ready it shows and ends the call, otherwise it may start a load and
// the walk goes on. Unity Ads and ironSource start none, so an unready one leaves no journal
// entry. The pass ends at the first position without a token: with fb at 0 and admob at 2, the
// ready AdMob is never reached. StartApp is not matched as a token, so even when ready it only
// gets the fallback's load request, and that request is what records "RewardVideo StartApp".
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoOrderWalkTest,
    ::testing::Values(VideoWalkCase{"UnityAskedThenAdmobShowsWithoutALoad",
                                    {{"unityad", 0}, {"admob", 1}},
                                    {"admob"},
                                    false,
                                    {"admob.show_rewarded@4"},
                                    {"RewardVideo Admob"}},
                      VideoWalkCase{"NothingReadyIsOnePassThenTheFallback",
                                    {{"fb", 0}, {"admob", 1}, {"chartboost", 2}},
                                    {},
                                    false,
                                    {"fb.load_rewarded@4", "admob.load_rewarded@4",
                                     "chartboost.load_rewarded@4", "startapp.load_rewarded@4"},
                                    {"RewardVideo StartApp"}},
                      VideoWalkCase{"EmptyListRunsTheFallbackAtOnce",
                                    {},
                                    {"admob", "fb"},
                                    false,
                                    {"startapp.load_rewarded@4"},
                                    {"RewardVideo StartApp"}},
                      VideoWalkCase{"FallbackWithStartAppOffDoesNothing", {}, {}, true, {}, {}},
                      VideoWalkCase{"StartAppIsNoVideoToken",
                                    {{"startapp", 0}},
                                    {"startapp"},
                                    false,
                                    {"startapp.load_rewarded@4"},
                                    {"RewardVideo StartApp"}},
                      VideoWalkCase{"ChartboostVideoRecordsTheInterstitialsEvent",
                                    {{"chartboost", 0}},
                                    {"chartboost"},
                                    false,
                                    {"chartboost.show_rewarded@4"},
                                    {"ADShow Chartboost"}},
                      VideoWalkCase{"IronSourceNotReadyStartsNoLoad",
                                    {{"ironsource", 0}, {"applovin", 1}},
                                    {"applovin"},
                                    false,
                                    {"applovin.show_rewarded@4"},
                                    {"RewardVideo Applovin"}},
                      VideoWalkCase{"FacebookReady",
                                    {{"fb", 0}},
                                    {"fb"},
                                    false,
                                    {"fb.show_rewarded@4"},
                                    {"RewardVideo Facebook"}},
                      VideoWalkCase{"GapInPositionsEndsThePass",
                                    {{"fb", 0}, {"admob", 2}},
                                    {"admob"},
                                    false,
                                    {"fb.load_rewarded@4", "startapp.load_rewarded@4"},
                                    {"RewardVideo StartApp"}},
                      VideoWalkCase{"TokensAreComparedExactly",
                                    {{"Admob", 0}, {" fb", 1}},
                                    {"admob", "fb"},
                                    false,
                                    {"startapp.load_rewarded@4"},
                                    {"RewardVideo StartApp"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the same order twice, first with no video and then with one. The log is compared whole, so
// each try must write its opening line and then one line for the outcome.
TEST_F(MediationTest, IronSourceVideoTryWritesItsLogLines) {
    order(4, {"ironsource"});
    controller->loadReward_VideoAd();
    nets["ironsource"].rewarded = true;
    controller->loadReward_VideoAd();
    EXPECT_EQ(logs(), (Calls{"show_netowrk_video_IronSource", "NotAvailable",
                             "show_netowrk_video_IronSource", "isRewardedVideoAvailable"}));
    // The first call left no ironSource entry at all, neither a show nor a load, so the single
    // show belongs to the second call.
    EXPECT_EQ(calls("ironsource"), Calls{"ironsource.show_rewarded@4"});
    EXPECT_EQ(events_named("RewardVideo ironsource"), 1);
}

// One row for either of the two fixed cascades; second_cascade picks the entry point, and ready
// names the networks holding a video.
struct CascadeCase {
    const char* name;
    bool second_cascade;  // Load_RewardedVideoAd instead of loadReward_VideoAd
    std::vector<const char*> ready;
    Calls journal;
    Calls events;
};

class VideoCascadeTest : public MediationTest, public ::testing::WithParamInterface<CascadeCase> {};

// Every network above the first ready one must have been passed over, with a load where the
// cascade starts one, and nothing below it may appear in the journal.
TEST_P(VideoCascadeTest, GoesDownTheFixedListAndStopsAtTheFirstShow) {
    const CascadeCase& c = GetParam();
    // With this flag on, loadReward_VideoAd runs the fixed cascade in place of the order walk.
    // Load_RewardedVideoAd is called with the flag off and still runs a cascade of its own.
    OrvexAds::VideoAd_RoundRobin = !c.second_cascade;
    // If the order were read, AppLovin would be asked first, and a row such as FacebookFirst,
    // where both are ready, would show the wrong network.
    order(4, {"applovin"});  // the cascade never reads the order
    for (const char* token : c.ready) nets[token].rewarded = true;
    if (c.second_cascade)
        controller->Load_RewardedVideoAd();
    else
        controller->loadReward_VideoAd();
    EXPECT_EQ(nets.journal, c.journal);
    EXPECT_EQ(show_events(analytics()), c.events);
}

// The suffix @4 is the rewarded placement. The refill after a reward writes its loads without a
// placement, so these constants do not fit the refill rows further down.
const char* const kFbLoad = "fb.load_rewarded@4";
const char* const kAdmobLoad = "admob.load_rewarded@4";
const char* const kChartboostLoad = "chartboost.load_rewarded@4";
const char* const kStartAppLoad = "startapp.load_rewarded@4";

// The first cascade goes Facebook, Unity Ads, AdMob, Chartboost, StartApp, ironSource, AppLovin.
// Unready networks get a load on the way, except Unity Ads and ironSource. With only Chartboost
// ready, Facebook and AdMob load, then Chartboost shows and the call ends. Unlike the order walk,
// a StartApp load here records no event. The second cascade puts StartApp before AdMob and asks
// AdMob to show even when it is not ready; that attempt records no event and does not stop the
// cascade, so AppLovin still gets its load.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoCascadeTest,
    ::testing::Values(
        CascadeCase{
            "NothingReadyStartsEveryLoad",
            false,
            {},
            {kFbLoad, kAdmobLoad, kChartboostLoad, kStartAppLoad, "applovin.load_rewarded@4"},
            {}},
        CascadeCase{"FacebookFirst",
                    false,
                    {"fb", "applovin"},
                    {"fb.show_rewarded@4"},
                    {"RewardVideo Facebook"}},
        CascadeCase{"UnityBeforeAdmob",
                    false,
                    {"unityad", "admob"},
                    {kFbLoad, "unityad.show_rewarded@4"},
                    {"RewardVideo Unity"}},
        CascadeCase{"OnlyChartboostReady",
                    false,
                    {"chartboost"},
                    {kFbLoad, kAdmobLoad, "chartboost.show_rewarded@4"},
                    {"RewardVideo Chartboost"}},
        CascadeCase{"StartAppBeforeIronSource",
                    false,
                    {"startapp", "ironsource"},
                    {kFbLoad, kAdmobLoad, kChartboostLoad, "startapp.show_rewarded@4"},
                    {"RewardVideo StartApp"}},
        CascadeCase{
            "IronSourceBeforeAppLovin",
            false,
            {"ironsource", "applovin"},
            {kFbLoad, kAdmobLoad, kChartboostLoad, kStartAppLoad, "ironsource.show_rewarded@4"},
            {"RewardVideo ironsource"}},
        CascadeCase{
            "AppLovinLast",
            false,
            {"applovin"},
            {kFbLoad, kAdmobLoad, kChartboostLoad, kStartAppLoad, "applovin.show_rewarded@4"},
            {"RewardVideo Applovin"}},
        CascadeCase{"SecondCascadeNothingReadyAsksAdmobToShowAnyway",
                    true,
                    {},
                    {kFbLoad, kStartAppLoad, "admob.show_rewarded@4", "applovin.load_rewarded@4"},
                    {}},
        CascadeCase{"SecondCascadeStartAppBeforeAdmob",
                    true,
                    {"startapp", "admob"},
                    {kFbLoad, "startapp.show_rewarded@4"},
                    {"RewardVideo StartApp"}},
        CascadeCase{"SecondCascadeAdmobReadyStopsThere",
                    true,
                    {"admob", "ironsource"},
                    {kFbLoad, kStartAppLoad, "admob.show_rewarded@4"},
                    {"RewardVideo Admob"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the reward

struct RefillCase {
    // The line is the log text giving the networks' state, and loads is the exact list of refill
    // requests expected after the reward.
    const char* name;
    std::vector<const char*> ready;
    const char* line;
    Calls loads;
};

class RewardRefillTest : public MediationTest, public ::testing::WithParamInterface<RefillCase> {};

// The reward is given without any video having been shown, so give_Reward itself does not check
// for one. The exact journal proves that a network which already has a video is not loaded again.
TEST_P(RewardRefillTest, GiveRewardRecordsTheRewardAndRefillsWhatHasNoVideo) {
    const RefillCase& c = GetParam();
    for (const char* token : c.ready) nets[token].rewarded = true;
    controller->give_Reward();  // no subscriber: the reward is still recorded
    // Two log lines per reward, the fixed one first and then the state line. Its text is matched
    // to the letter, True and False included.
    EXPECT_EQ(logs(), (Calls{"Manager Controller Give Reward.", c.line}));
    EXPECT_EQ(analytics(), Calls{"Video Reward"});
    EXPECT_EQ(nets.journal, c.loads);
}

// The refill is a chain that stops early. Facebook ready means no load at all; otherwise Facebook
// loads, and a ready Unity Ads or AdMob ends it there. Failing that, AdMob loads too, and AppLovin
// follows only when neither ironSource nor AppLovin has a video. A ready StartApp changes the log
// line but spares nobody. A ready AppLovin does the opposite: every field in the line stays False,
// yet its load is skipped.
INSTANTIATE_TEST_SUITE_P(Cases, RewardRefillTest,
                         ::testing::Values(RefillCase{"NothingReady",
                                                      {},
                                                      "fb-FalseUn-FalseSt-FalseAd-FalseMp-irsFalse",
                                                      {"fb.load_rewarded", "admob.load_rewarded",
                                                       "applovin.load_rewarded"}},
                                           RefillCase{"FacebookLoadedEndsTheRefill",
                                                      {"fb"},
                                                      "fb-TrueUn-FalseSt-FalseAd-FalseMp-irsFalse",
                                                      {}},
                                           RefillCase{"UnityAvailableSparesAdmobAndAppLovin",
                                                      {"unityad"},
                                                      "fb-FalseUn-TrueSt-FalseAd-FalseMp-irsFalse",
                                                      {"fb.load_rewarded"}},
                                           RefillCase{"AdmobLoaded",
                                                      {"admob"},
                                                      "fb-FalseUn-FalseSt-FalseAd-TrueMp-irsFalse",
                                                      {"fb.load_rewarded"}},
                                           RefillCase{"IronSourceReadySparesAppLovin",
                                                      {"ironsource"},
                                                      "fb-FalseUn-FalseSt-FalseAd-FalseMp-irsTrue",
                                                      {"fb.load_rewarded", "admob.load_rewarded"}},
                                           RefillCase{"AppLovinReady",
                                                      {"applovin"},
                                                      "fb-FalseUn-FalseSt-FalseAd-FalseMp-irsFalse",
                                                      {"fb.load_rewarded", "admob.load_rewarded"}},
                                           RefillCase{"StartAppVideoIsOnlyReported",
                                                      {"startapp"},
                                                      "fb-FalseUn-FalseSt-TrueAd-FalseMp-irsFalse",
                                                      {"fb.load_rewarded", "admob.load_rewarded",
                                                       "applovin.load_rewarded"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two rewards reach two subscribers, so each counter stands at 2. After the removal a third reward
// is given, which must leave both counters as they were.
TEST_F(MediationTest, EachGiveRewardCallsEverySubscriberOnceAndRemoveAllDropsThem) {
    int first = 0, second = 0;
    // The handlers hold references to locals of this test while videocomplete is static, so they
    // must not be called once the test has returned. The removal further down also takes care of
    // that.
    AdsMainManagerController::videocomplete.subscribe(this,
                                                      [&](const void* sender, const AdEventArgs&) {
                                                          // The event is raised with a null sender, so a
                                                          // handler cannot use it to find the controller.
                                                          EXPECT_EQ(sender, nullptr);
                                                          ++first;
                                                      });
    // Subscribes under a second key, the address of the counter, so that the two handlers are
    // registered for different owners.
    AdsMainManagerController::videocomplete.subscribe(
        &second, [&](const void*, const AdEventArgs&) { ++second; });
    controller->give_Reward();
    controller->give_Reward();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);

    AdsMainManagerController::removeall_rewardevent();
    controller->give_Reward();
    EXPECT_EQ(first + second, 4) << "nobody is paid after removeall_rewardevent";
    // Recording does not depend on subscribers: the third reward paid nobody but still counts as
    // an event.
    EXPECT_EQ(events_named("Video Reward"), 3);
}

// Whoever subscribes before Load_RewardedVideoAd is dropped by that call and misses the reward, so
// the order of subscribing and asking matters for callers of this entry point.
TEST_F(MediationTest, SecondCascadeDropsTheSubscribersBeforeItAsks) {
    int paid = 0;
    AdsMainManagerController::videocomplete.subscribe(
        this, [&](const void*, const AdEventArgs&) { ++paid; });
    // Facebook is made ready so that the call ends in a real show, which proves that dropping the
    // subscribers did not keep the cascade from running.
    nets["fb"].rewarded = true;
    controller->Load_RewardedVideoAd();
    // Stands in for the network reporting a finished video; nothing is paid, because the handler
    // was removed when the video was asked for.
    controller->give_Reward();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(calls("fb.show"), Calls{"fb.show_rewarded@4"});
}

}  // namespace
}  // namespace mediation_test
