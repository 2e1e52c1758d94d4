/*
 * Shows the linked panel on a button click and keeps `DailyReward_ins` on the opener that started
 * last.
 */
#include "game/shell/daily_reward_script.h"

#include "game/shell/scene_refs.h"

void DailyRewardScript::before_first_frame() {
    DailyReward_ins = this;
}

void DailyRewardScript::when_destroyed() {
    // A newer opener may already have taken the pointer.
    if (DailyReward_ins == this) DailyReward_ins = nullptr;
}

void DailyRewardScript::OnDailyRewardButtonClicked() {
    shell::need(DailyReward, "DailyRewardScript.DailyReward").set_active(true);
}
