#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/run_state.h"

/// Opens the daily-reward panel from its button on the main menu.
class DailyRewardScript : public engine::Component {
  public:
    /// The daily-reward opener that started last, or nullptr.
    static inline DailyRewardScript* DailyReward_ins = nullptr;

    /// The daily-reward panel.
    engine::GameObject* DailyReward = nullptr;

    /// Becomes DailyReward_ins.
    void before_first_frame() override;
    /// Clears DailyReward_ins when it is this one.
    void when_destroyed() override;
    /// Shows the daily-reward panel.
    void OnDailyRewardButtonClicked();

  private:
    static inline engine::RunStateReset reset_{[] { DailyReward_ins = nullptr; }};
};
