/*
 * Replaces the timer's start value once, before the first frame, with the chosen level's entry; an
 * index outside the list changes nothing.
 */
#include "game/mission/level_time.h"

#include "game/mission/gameplay.h"
#include "game/mission/mission_support.h"
#include "game/mission/time_count_down.h"

void LevelTime::before_first_frame() {
    const int level = mission::need(gameplay, "LevelTime.gameplay").Level_Index;
    TimeCountDown& clock = mission::need(timer, "LevelTime.timer");
    if (level >= 0 && static_cast<size_t>(level) < seconds.size()) clock.totalTime = seconds[level];
}
