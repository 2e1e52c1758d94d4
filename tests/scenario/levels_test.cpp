// Every level can be won within the level timer by the autopilot, which drives
// as a careful player would (through the drive controls, yielding to traffic),
// and each level's timer is fitted to its own route: about half as long again as
// that careful run, so a new player has room without the clock meaning nothing.
#include <gtest/gtest.h>

#include "game/mission/game_obj.h"
#include "game/mission/time_count_down.h"
#include "platform/engine/ui.h"
#include "tests/support/test_run.h"

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, AutopilotWinsItInTimeWithoutWreckingTheBus) {
    testkit::TestRun run;
    run.store().set_int("Selected_Level", GetParam());
    run.store().set_int("UnlockedLevel", GetParam() + 1);
    run.autopilot().set_enabled(true);
    run.start(6);
    const double started = run.engine().time();
    bool won = false;
    for (int i = 0; i < 200 * 60 && !won; ++i) {
        run.frames(1);
        won = run.logged("Level PLus ho raha hy");
        ASSERT_FALSE(GameObj::G_INS->Fail_Panel->active_self())
            << "wrecked at " << run.engine().time() << " s";
        ASSERT_FALSE(GameObj::G_INS->TimeOut_Panel->active_self()) << "timed out";
    }
    ASSERT_TRUE(won);
    float left = TimeCountDown::Time_INS->totalTime - 10;  // the win adds 10 s
    RecordProperty("seconds_left", std::to_string(left));
    EXPECT_GT(left, 20) << "a careful driver has time to spare";
    const auto run_seconds = static_cast<float>(run.engine().time() - started);
    const float timer_start = left + run_seconds;
    RecordProperty("run_seconds", std::to_string(run_seconds));
    EXPECT_GE(timer_start, 1.3f * run_seconds) << "a " << run_seconds << " s run";
    EXPECT_LE(timer_start, 1.7f * run_seconds) << "a " << run_seconds << " s run";
    EXPECT_EQ(run.store().get_int("UnlockedLevel"), GetParam() + 2);
}

INSTANTIATE_TEST_SUITE_P(Town, EveryLevel, ::testing::Range(0, 10));
