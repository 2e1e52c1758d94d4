// The interstitial placements with round robin on: six slots visited through
// one cursor shared by the three placements, twelve counted failures before
// the house-ad fallback, and the exit rotation's extra step.
#include "tests/mediation/mediation_fixture.h"

namespace mediation_test {
namespace {

using Calls = std::vector<std::string>;

class RoundRobinTest : public MediationTest {
  protected:
    RoundRobinTest() { OrvexAds::Ad_RoundRobin = true; }
    /// The interstitial loads asked so far, as "<token>@<placement>".
    Calls loads() const {
        Calls out;
        for (const auto& c : calls())
            if (c.find(".load_interstitial@") != std::string::npos)
                out.push_back(c.substr(0, c.find('.')) + c.substr(c.find('@')));
        return out;
    }
};

struct FreshCase {
    const char* name;
    int mp_id;
    Calls loads;  // networks asked to load, in order, before the fallback
};

class RoundRobinFromAFreshStart : public RoundRobinTest,
                                  public ::testing::WithParamInterface<FreshCase> {};

TEST_P(RoundRobinFromAFreshStart, NothingReadyCountsTwelveFailuresThenFallsBack) {
    const FreshCase& c = GetParam();
    if (c.mp_id == 0) controller->Load_Instertitial_Selection_Ad();
    if (c.mp_id == 1) controller->Load_Instertitial_GP_Ad();
    if (c.mp_id == 2) controller->Load_Instertitial();
    EXPECT_EQ(loads(), c.loads);
    EXPECT_EQ(controller->count_network(), 12);
    EXPECT_EQ(controller->max_attempts(), 0) << "the fallback starts the count again";
    EXPECT_EQ(events_named("ADShow Not AT ALL"), 2) << "one fallback, round its cycle once";
    EXPECT_EQ(calls("startapp.load_interstitial").size(), 2u) << "the fallback's StartApp stages";
}

const Calls kSelectionRound = {"fb@0", "admob@0", "chartboost@0", "ironsource@0", "applovin@0"};
const Calls kGameplayRound = {"fb@1", "admob@1", "chartboost@1", "ironsource@1", "applovin@1"};

Calls twice(const Calls& round) {
    Calls out = round;
    out.insert(out.end(), round.begin(), round.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Placements, RoundRobinFromAFreshStart,
                         ::testing::Values(FreshCase{"Selection", 0, twice(kSelectionRound)},
                                           FreshCase{"Gameplay", 1, twice(kGameplayRound)},
                                           // Slots 0-5, the extra step, then slots 1-5: Audience
                                           // Network once, no AdMob slot, Unity Ads without a load.
                                           FreshCase{"Exit",
                                                     2,
                                                     {"fb@2", "chartboost@2", "ironsource@2",
                                                      "applovin@2", "chartboost@2", "ironsource@2",
                                                      "applovin@2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundRobinTest, TheExitRotationsExtraStepMakesTheRestartedTurnSkipSlotZero) {
    nets["unityad"].interstitial = true;
    nets["unityad"].show_consumes = false;
    controller->Load_Instertitial();
    // Slot 0 fails, slot 1 is nobody's, slot 2 is Unity Ads in the exit rotation.
    EXPECT_EQ(nets.journal, (Calls{"fb.load_interstitial@2", "unityad.show_interstitial@2"}));
    EXPECT_EQ(controller->count_network(), 3);
    EXPECT_EQ(controller->max_attempts(), 2) << "a Unity Ads show keeps the count";
}

TEST_F(RoundRobinTest, UnityAdsAtSlotOneShowsAndKeepsTheFailuresCountedBeforeIt) {
    nets["unityad"].interstitial = true;
    nets["unityad"].show_consumes = false;
    controller->Load_Instertitial_GP_Ad();
    EXPECT_EQ(nets.journal, (Calls{"fb.load_interstitial@1", "unityad.show_interstitial@1"}));
    EXPECT_EQ(analytics(), Calls{"ADShow UnityAD"});
    EXPECT_EQ(controller->max_attempts(), 1);

    // The next call goes on from slot 2 and adds its own failures to the kept one.
    controller->Load_Instertitial_GP_Ad();
    EXPECT_EQ(controller->max_attempts(), 6);
    EXPECT_EQ(controller->count_network(), 8);
    EXPECT_EQ(calls("unityad.show_interstitial").size(), 2u);
}

struct ShowCase {
    const char* token;
    int slot;  // where the cursor stands for it in the selection rotation
    const char* event;
};

class RoundRobinShowTest : public RoundRobinTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(RoundRobinShowTest, AShowAtItsSlotEndsTheCallAndStartsTheCountAgain) {
    const ShowCase& c = GetParam();
    nets[c.token].interstitial = true;
    controller->Load_Instertitial_Selection_Ad();
    EXPECT_EQ(calls(std::string(c.token) + ".show"),
              Calls{std::string(c.token) + ".show_interstitial@0"});
    EXPECT_EQ(controller->count_network(), c.slot + 1);
    EXPECT_EQ(controller->max_attempts(), 0);
    EXPECT_EQ(analytics(), Calls{c.event});
}

INSTANTIATE_TEST_SUITE_P(Slots, RoundRobinShowTest,
                         ::testing::Values(ShowCase{"fb", 0, "ADShow Facebook"},
                                           ShowCase{"admob", 2, "ADShow Admob"},
                                           ShowCase{"chartboost", 3, "Chartboost Ad show"},
                                           ShowCase{"ironsource", 4, "ironSource Ad show"},
                                           ShowCase{"applovin", 5, "aplovin Ad show"}),
                         [](const auto& info) { return std::string(info.param.token); });

TEST_F(RoundRobinTest, TheCursorIsSharedByThePlacementsAndFailuresShortenLaterCalls) {
    nets["fb"].interstitial = true;
    controller->Load_Instertitial_Selection_Ad();  // slot 0 shows
    nets["chartboost"].interstitial = true;
    controller->Load_Instertitial();  // goes on at slot 1
    EXPECT_EQ(controller->count_network(), 4);
    EXPECT_EQ(controller->max_attempts(), 0);
    EXPECT_EQ(calls("chartboost"), Calls{"chartboost.show_interstitial@2"});

    // Nothing ready now: four failures from slot 4 on, so the next call needs fewer.
    controller->Load_Instertitial_GP_Ad();
    EXPECT_EQ(controller->count_network(), 16);
    EXPECT_EQ(events_named("ADShow Not AT ALL"), 2);
    EXPECT_EQ(controller->max_attempts(), 0);
}

TEST_F(RoundRobinTest, TheOrderListIsNotReadWhileRoundRobinIsOn) {
    order(0, {"admob"});
    nets["admob"].interstitial = true;
    nets["fb"].interstitial = true;
    controller->Load_Instertitial_Selection_Ad();
    EXPECT_EQ(nets.journal, Calls{"fb.show_interstitial@0"});
}

}  // namespace
}  // namespace mediation_test
