// The last call's trace: what the inspector shows of a mediation call. Each
// case is one call on a fresh controller; the trace must tell the networks
// asked in order, whether each was ready, where a load started, the fallback
// stages and who was asked to show.
#include "tests/mediation/mediation_fixture.h"

namespace mediation_test {
namespace {

using Try = MediationTrace::Try;
using Tries = std::vector<Try>;

// One row sets up a call (round_robin, mp_id, order, ready) and then states the whole trace it
// must leave. The tokens in order get positions from 0 in the order written, and tries is compared
// as a whole list, so an extra or missing step fails the row.
struct TraceCase {
    const char* name;
    bool round_robin;
    int mp_id;  // 0 selection, 1 gp, 2 exit, 8 splash
    std::vector<const char*> order;
    std::vector<const char*> ready;
    const char* call;
    Tries tries;
    std::vector<int> stages;
    const char* shown;
};

// Turns a placement id into the controller's entry point for it. An id outside 0, 1, 2 and 8 asks
// nothing; the trace would then keep its empty call name and fail the comparison, since every row
// expects a name.
void ask(AdsMainManagerController& c, int mp_id) {
    if (mp_id == 0) c.Load_Instertitial_Selection_Ad();
    if (mp_id == 1) c.Load_Instertitial_GP_Ad();
    if (mp_id == 2) c.Load_Instertitial();
    if (mp_id == 8) c.Load_Splash_Ad();
}

// A Try reads as token, ready when asked, load started. So {"admob", true, false} was ready and
// needed no load, while {"unityad", false, false} was not ready and had no load started either.
const Try kFbLoad{"fb", false, true}, kAdmobLoad{"admob", false, true};

class TraceTest : public MediationTest, public ::testing::WithParamInterface<TraceCase> {};

// The call runs on a controller whose run state was just reset, so whatever the trace holds came
// from this one call.
TEST_P(TraceTest, TellsWhatTheCallAskedAndWhatCameOfIt) {
    const TraceCase& c = GetParam();
    OrvexAds::Ad_RoundRobin = c.round_robin;
    int position = 0;
    for (const char* token : c.order) OrvexAds::ni.addata(c.mp_id, token, position++);
    // Only interstitial readiness is scripted; a network not named in the row stays unready, which
    // is what makes the steps before the shown one start loads.
    for (const char* token : c.ready) nets[token].interstitial = true;
    ask(*controller, c.mp_id);
    const MediationTrace& t = AdsMainManagerController::last_trace;
    EXPECT_EQ(t.call, c.call);
    EXPECT_EQ(t.round_robin, c.round_robin);
    EXPECT_EQ(t.tries, c.tries);
    EXPECT_EQ(t.fallback_stages, c.stages);
    EXPECT_EQ(t.shown, c.shown);
}

// With nothing ready, the walk goes over the order three times: two tokens give six tries, and the
// fallback then runs its stages 1, 2, 3 twice. A show ends the trace at once, so those rows have
// no stages and their last try is the network shown. Unknown tokens, and " admob" with its space,
// still take up a try but are neither ready nor loaded. StartApp on the splash is the exception:
// it is shown although its try says not ready.
INSTANTIATE_TEST_SUITE_P(
    Calls, TraceTest,
    ::testing::Values(TraceCase{"WalkWithNothingReadyEndsInEveryFallbackStage",
                                false,
                                0,
                                {"fb", "admob"},
                                {},
                                "selection",
                                {kFbLoad, kAdmobLoad, kFbLoad, kAdmobLoad, kFbLoad, kAdmobLoad},
                                {1, 2, 3, 1, 2, 3},
                                ""},
                      TraceCase{"WalkShowsTheFirstReadyAfterStartingTheLoadsBeforeIt",
                                false,
                                1,
                                {"fb", "chartboost", "admob"},
                                {"admob"},
                                "gp",
                                {kFbLoad, {"chartboost", false, true}, {"admob", true, false}},
                                {},
                                "admob"},
                      TraceCase{"UnknownAndPaddedTokensAreTriedAndAskNobody",
                                false,
                                2,
                                {" admob", "bogus"},
                                {},
                                "exit",
                                {{" admob", false, false},
                                 {"bogus", false, false},
                                 {" admob", false, false},
                                 {"bogus", false, false},
                                 {" admob", false, false},
                                 {"bogus", false, false}},
                                {1, 2, 3, 1, 2, 3},
                                ""},
                      TraceCase{"SplashStartAppShowsWithoutReadinessAndNoFallback",
                                false,
                                8,
                                {"startapp"},
                                {},
                                "splash",
                                {{"startapp", false, false}},
                                {},
                                "startapp"},
                      TraceCase{"RotationFromAFreshStartReachesAdmobAtSlotTwo",
                                true,
                                0,
                                {},
                                {"admob"},
                                "selection",
                                {kFbLoad, {"unityad", false, false}, {"admob", true, false}},
                                {},
                                "admob"},
                      TraceCase{"ExitRotationAsksUnityAdsOnlyAtSlotTwo",
                                true,
                                2,
                                {},
                                {"unityad"},
                                "exit",
                                {kFbLoad, {"unityad", true, false}},
                                {},
                                "unityad"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first call finds nothing ready and so leaves tries and stages behind. The second shows AdMob
// at its first step, so a single leftover entry would be visible in either list.
TEST_F(MediationTest, EachCallStartsItsOwnTraceAndARunStartsWithNone) {
    EXPECT_TRUE(AdsMainManagerController::last_trace.call.empty());
    order(0, {"fb"});
    order(1, {"admob"});
    controller->Load_Instertitial_Selection_Ad();
    nets["admob"].interstitial = true;
    controller->Load_Instertitial_GP_Ad();
    const MediationTrace& t = AdsMainManagerController::last_trace;
    EXPECT_EQ(t.call, "gp");
    EXPECT_EQ(t.tries, (Tries{{"admob", true, false}})) << "nothing of the first call is left";
    EXPECT_TRUE(t.fallback_stages.empty());

    // The trace is static and outlives the controller's calls, so resetting the run state has to
    // empty it or one run would show the last call of another.
    engine::reset_run_state();
    EXPECT_TRUE(AdsMainManagerController::last_trace.call.empty());
    EXPECT_TRUE(AdsMainManagerController::last_trace.tries.empty());
}

// The stored list is capped at kMaxTries while tries_dropped counts what did not fit. Here 40
// tokens times 3 passes make 120 steps, so the dropped count must be 120 minus kMaxTries.
TEST_F(MediationTest, ALongWalkKeepsABoundedTraceAndCountsTheRest) {
    // Three passes over a long order of unknown tokens: every step is counted.
    std::vector<std::string> tokens(40, "nobody");
    for (size_t i = 0; i < tokens.size(); ++i)
        OrvexAds::ni.addata(0, tokens[i].c_str(), static_cast<int>(i));
    controller->Load_Instertitial_Selection_Ad();
    const MediationTrace& t = AdsMainManagerController::last_trace;
    EXPECT_EQ(t.tries.size(), MediationTrace::kMaxTries);
    EXPECT_EQ(t.tries.size() + t.tries_dropped, 3 * tokens.size());
}

}  // namespace
}  // namespace mediation_test
