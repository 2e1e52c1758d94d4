#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/run_state.h"

/// The main menu's greeting panels. For now only the daily-reward button and panel that the
/// rate-us buttons open through the class-wide reference.
class WelcomeReward : public engine::Component {
  public:
    /// The welcome-reward component that started last, or nullptr.
    static inline WelcomeReward* Welcome_ins = nullptr;

    /// The button that opens the daily reward.
    engine::GameObject* DailyRewardButton = nullptr;
    /// The daily-reward panel.
    engine::GameObject* DailyRewardPanel = nullptr;

    /// Becomes Welcome_ins.
    void before_first_frame() override;
    /// Clears Welcome_ins when it is this one.
    void when_destroyed() override;

  private:
    static inline engine::RunStateReset reset_{[] { Welcome_ins = nullptr; }};
};
