/*
 * Checks how the level countdown is written as minutes and seconds, and what happens when it runs
 * out. The formatting cases call a static function and need no scene, while the other tests run a
 * timer with a label and a time-out panel that it reaches through GameObj. Each frame takes game
 * time off totalTime and updates the label. At zero the timer shows the panel, stops game time,
 * mutes the sound and clears its own TimeOut flag so that it does not go on.
 */
#include "game/mission/time_count_down.h"

#include "game/mission/game_obj.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "tests/mission/mission_fixture.h"
#include "tests/support/recording_ad_layer.h"

namespace {

struct FormatCase {
    float seconds;
    const char* shown;
};

class TimeFormatTest : public ::testing::TestWithParam<FormatCase> {};

// Rounding to whole seconds comes before the split into minutes, so 59.6 gives 01:00 and not
// 00:60. Ties go to the even second: 10.5 becomes 10 and 11.5 becomes 12. Negative time shows as
// 00:00, and minutes run past 59 without turning into hours, as 6000 s gives 100:00.
TEST_P(TimeFormatTest, ShowsWholeMinutesAndSecondsRoundedHalfToEven) {
    EXPECT_EQ(TimeCountDown::format_time(GetParam().seconds), GetParam().shown)
        << GetParam().seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Times, TimeFormatTest,
                         ::testing::Values(FormatCase{200, "03:20"}, FormatCase{59.6f, "01:00"},
                                           FormatCase{9.4f, "00:09"}, FormatCase{11.5f, "00:12"},
                                           FormatCase{10.5f, "00:10"}, FormatCase{0.5f, "00:00"},
                                           FormatCase{1.5f, "00:02"}, FormatCase{119.5f, "02:00"},
                                           FormatCase{60, "01:00"}, FormatCase{0.4f, "00:00"},
                                           FormatCase{0, "00:00"}, FormatCase{-7, "00:00"},
                                           FormatCase{6000, "100:00"}));

// Gives each test a fresh timer with its label and a hidden time-out panel. The label starts as
// "--:--", which the timer itself does not produce, so the first write can be recognised.
class LevelTimerTest : public MissionTest {
  protected:
    void SetUp() override {
        start_scene([this](engine::Scene& s) {
            auto& manager = s.create("Game_Manager");
            auto& panel = s.create("TimeOut_Panel");
            panel.set_active(false);
            manager.add_component<GameObj>().TimeOut_Panel = &panel;
            auto& clock = s.create("Timer");
            label = &clock.add_component<engine::Text>("--:--");
            timer = &clock.add_component<TimeCountDown>();
            timer->timer = label;
            // The local reference hides the member of the same name, hence the explicit this.
            this->panel = &panel;
        });
    }

    TimeCountDown* timer = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(LevelTimerTest, AFreshTimerShows0320OnItsFirstFrameAndIsTheRunningTimer) {
    frames(1);
    EXPECT_EQ(label->text, "03:20");
    EXPECT_EQ(TimeCountDown::Time_INS, timer);
    EXPECT_FLOAT_EQ(timer->totalTime, 200 - static_cast<float>(kFrame));
}

TEST_F(LevelTimerTest, RunningOutShowsTheTimeOutPanelOnTheFrameItReachesZero) {
    frames(1);
    // Set by hand to avoid running 200 s of frames. At 0.4 s the label already rounds to 00:00, so
    // the loop shows that the panel waits for the total to reach zero and not for the label.
    timer->totalTime = 0.4f;
    int frames_run = 0;
    // The cap of 100 keeps a timer that never runs out from hanging the test.
    while (timer->totalTime > 0 && frames_run < 100) {
        ASSERT_FALSE(panel->active_self()) << "time-out before the time ran out";
        frames(1);
        ++frames_run;
        EXPECT_EQ(label->text, "00:00") << "frame " << frames_run;
    }
    EXPECT_EQ(frames_run, 24);  // 0.4 s at 60 frames per second
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(engine.time_scale(), 0);
    EXPECT_EQ(engine.audio_listener().volume, 0);
    // The flag reads true while a time-out can still come and false once it has happened.
    EXPECT_FALSE(timer->TimeOut);
    EXPECT_TRUE(test_support::RecordingAdLayer::calls().empty())
        << "the timer asks for no interstitial";

    // Stopped for good: even with time running again the count does not move on.
    float left = timer->totalTime;
    // Running out set the time scale to 0, which alone would hold the count. Restoring it shows
    // that the timer itself has stopped.
    engine.set_time_scale(1);
    frames(10);
    EXPECT_EQ(timer->totalTime, left);
}

TEST_F(LevelTimerTest, APausedGameHoldsTheCountdown) {
    frames(30);
    std::string shown = label->text;
    float left = timer->totalTime;
    engine.set_time_scale(0);
    frames(600);
    EXPECT_EQ(timer->totalTime, left);
    EXPECT_EQ(label->text, shown);
}

TEST_F(LevelTimerTest, TheTimeOutTestIsOnTheRunningTotalNotOnTheValueShown) {
    frames(1);
    // The argument only decides what is shown, here clamped to 00:00. totalTime is still near 200,
    // so nothing times out.
    timer->UpdateLevelTimer(-5);
    EXPECT_EQ(label->text, "00:00");
    EXPECT_FALSE(panel->active_self());
    EXPECT_TRUE(timer->TimeOut);

    // The reverse case: the total is used up while the value passed in still shows 42 seconds, and
    // the panel opens.
    timer->totalTime = 0;
    timer->UpdateLevelTimer(42);
    EXPECT_EQ(label->text, "00:42");
    EXPECT_TRUE(panel->active_self());
}

// The label is written only when the second shown changes; it must still follow the count, and
// a label someone else wrote meanwhile shows the count again on the timer's next step.
TEST_F(LevelTimerTest, TheLabelFollowsEverySecondAndWinsBackAnOutsideWrite) {
    frames(1);
    // 62.6 rounds up to 63, so the first text is 01:03. Three seconds later the total is about
    // 59.6, which rounds to 60 and keeps 01:00 as the last text.
    timer->totalTime = 62.6f;
    std::vector<std::string> shown;
    for (int i = 0; i < 3 * 60; ++i) {
        frames(1);
        if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"01:03", "01:02", "01:01", "01:00"}));
    // The second shown is still 01:00 on the next frame, so comparing seconds alone would leave
    // this foreign text in place.
    label->text = "paused";
    frames(1);
    EXPECT_EQ(label->text, "01:00");
    // About 59.6 + 120 = 179.6 s, which rounds to 180. The label must also follow a jump upward.
    timer->totalTime += 120;
    frames(1);
    EXPECT_EQ(label->text, "03:00");
}

TEST_F(LevelTimerTest, ATimerThatGoesAwayIsNoLongerTheRunningOne) {
    frames(1);
    engine.destroy(timer->object());
    // The frame lets the destruction take effect before the static pointer is read.
    frames(1);
    EXPECT_EQ(TimeCountDown::Time_INS, nullptr);
}

}  // namespace
