// What a won mission shows on its panel: the stars (from the time left and the bus's condition)
// and the balance counting up into the coins the win paid, paid once.
#include "game/mission/coin_count_up.h"
#include "game/mission/win_stars.h"
#include "tests/mission/mission_scene.h"

namespace {

struct StarCase {
    const char* what;
    WinRecord record;
    int stars;
};

class WinStarsRule : public ::testing::TestWithParam<StarCase> {};

TEST_P(WinStarsRule, OneForTheWinOneForTimeToSpareOneForTheBusKeptWhole) {
    EXPECT_EQ(win_stars(GetParam().record), GetParam().stars) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Records, WinStarsRule,
    ::testing::Values(StarCase{"quick and clean", {120, 200, 1}, 3},
                      StarCase{"a quarter left is enough", {50, 200, 1}, 3},
                      StarCase{"just under a quarter left", {49.9f, 200, 1}, 2},
                      StarCase{"won in the last second", {0.5f, 200, 1}, 2},
                      StarCase{"three quarters kept is enough", {120, 200, 0.75f}, 3},
                      StarCase{"just under three quarters kept", {120, 200, 0.74f}, 2},
                      StarCase{"late and battered", {10, 200, 0.2f}, 1},
                      StarCase{"no time limit", {0, 0, 1}, 3},
                      StarCase{"a timer gone below zero", {-3, 200, 1}, 2}));

// The test scene with the game's success panel: stars on the panel, a count-up on the balance.
class WinPanelTest : public MissionSceneTest {
  protected:
    void begin_with_panel() {
        engine.set_physics(std::make_unique<physics::PhysicsWorld2D>());
        start_scene([this](engine::Scene& s) {
            m.build(s);
            engine::GameObject& panel = *m.registry->Sucess_PanelSucess_Panel;
            stars = &panel.add_component<WinStars>();
            for (int i = 0; i < 3; ++i) {
                engine::GameObject& mark = panel.create_child("Earned_" + std::to_string(i));
                mark.set_active(false);
                stars->Earned.push_back(&mark);
            }
            count_up = &m.registry->ShowCashCoins->object().add_component<CoinCountUp>();
        });
        frames(1, kStep);
    }
    void win() {
        pick_up();
        drop_off();
        ASSERT_GT(steps_until([this] { return won(); }), 0);
    }
    int marks_shown() const {
        int n = 0;
        for (engine::GameObject* mark : stars->Earned) n += mark->active_self();
        return n;
    }
    int shown_coins() const { return std::stoi(m.registry->ShowCashCoins->text); }

    WinStars* stars = nullptr;
    CoinCountUp* count_up = nullptr;
};

TEST_F(WinPanelTest, ACleanQuickWinShowsThreeStars) {
    begin_with_panel();
    win();
    EXPECT_EQ(stars->stars(), 3);
    EXPECT_EQ(marks_shown(), 3);
}

TEST_F(WinPanelTest, TheStarsCountTheTimeLeftBeforeTheWinsBonusSeconds) {
    begin_with_panel();
    pick_up();
    drop_off();
    // 9 s of alighting follow: the win comes with 45 s of the timer's 200 left, under a quarter,
    // though the 10 bonus seconds would lift it to 55.
    m.timer->totalTime = 54;
    ASSERT_GT(steps_until([this] { return won(); }), 0);
    EXPECT_EQ(stars->stars(), 2);
    EXPECT_EQ(marks_shown(), 2);
}

TEST_F(WinPanelTest, TrafficHitsCostTheConditionStar) {
    m.meter_max = 3;
    m.meter_start = 3;
    begin_with_panel();
    m.gameplay->on_collision_enter(*m.traffic);  // 2.5 of 3 kept: still the star
    win();
    EXPECT_EQ(stars->stars(), 3);

    m.gameplay->on_collision_enter(*m.traffic);
    m.registry->Sucess_PanelSucess_Panel->set_active(false);
    m.registry->Sucess_PanelSucess_Panel->set_active(true);  // 2 of 3 kept
    EXPECT_EQ(stars->stars(), 2);
    EXPECT_EQ(marks_shown(), 2);
}

TEST_F(WinPanelTest, TheBalanceCountsUpFromWhatThePlayerHadToExactlyWhatWasPaidOnce) {
    store.set_int("TotalEarning", 1234);
    begin_with_panel();
    win();
    EXPECT_EQ(shown_coins(), 1234) << "the count starts from the balance before the win";
    std::vector<int> seen;
    for (int i = 0; i < 200 && count_up->counting(); ++i) {
        step();
        seen.push_back(shown_coins());
    }
    ASSERT_FALSE(count_up->counting());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "it only ever counts up";
    EXPECT_GT(seen.size(), 10u) << "the player sees it count";
    EXPECT_EQ(seen.back(), 1734);
    EXPECT_EQ(store.get_int("TotalEarning", 0), 1734);

    // The game freezes two seconds after the win; the counter and the balance stay put, and the
    // panel's own result operation pays nothing more.
    run_seconds(5);
    m.gameplay->Sucess();
    frames(60);
    EXPECT_EQ(shown_coins(), 1734);
    EXPECT_EQ(store.get_int("TotalEarning", 0), 1734);
}

TEST_F(WinPanelTest, TheCountRunsOnRealTimeThroughTheFreeze) {
    begin_with_panel();
    win();
    engine.set_time_scale(0);
    frames(90);  // 1.5 s of real time, longer than the count
    EXPECT_FALSE(count_up->counting());
    EXPECT_EQ(shown_coins(), 500);
}

struct CountCase {
    int from, to;
    std::vector<std::pair<double, int>> shown;  // real seconds after the start, balance shown
};

class CoinCountUpSteps : public MissionTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CoinCountUpSteps, ShowsTheStartAtOnceAndEndsOnTheTotal) {
    const CountCase& c = GetParam();
    CoinCountUp* up = nullptr;
    engine::Text* label = nullptr;
    start_scene([&](engine::Scene& s) {
        engine::GameObject& o = s.create("Coins");
        label = &o.add_component<engine::Text>("?");
        up = &o.add_component<CoinCountUp>();
    });
    frames(1, 0.1);
    up->count(c.from, c.to);
    double at = 0;
    for (auto [seconds, value] : c.shown) {
        frames(static_cast<int>((seconds - at) / 0.1 + 0.5), 0.1);
        at = seconds;
        EXPECT_EQ(label->text, std::to_string(value)) << seconds << " s after the start";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CoinCountUpSteps,
    ::testing::Values(
        // 1.2 s, eased: fast first, slowing into the total.
        CountCase{0, 500, {{0, 0}, {0.6, 375}, {1.2, 500}, {3, 500}}},
        CountCase{2147483147, 2147483647, {{0, 2147483147}, {1.2, 2147483647}}},
        // A balance that wrapped round (or did not grow) is shown as it is, at once.
        CountCase{2147483547, -2147483549, {{0, -2147483549}, {1, -2147483549}}},
        CountCase{700, 700, {{0, 700}}}));

}  // namespace
