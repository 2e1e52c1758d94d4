#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/run_state.h"

/// The main menu's greeting: at most one of the one-time welcome panel, the one-time rate-us
/// panel and the daily reward per visit, as the configuration offers them.
class WelcomeReward : public engine::Component {
  public:
    /// The welcome-reward component that started last, or nullptr.
    static inline WelcomeReward* Welcome_ins = nullptr;

    /// The one-time welcome panel.
    engine::GameObject* Welcome = nullptr;
    /// The one-time rate-us panel.
    engine::GameObject* Rate = nullptr;
    /// The button that opens the daily reward.
    engine::GameObject* DailyRewardButton = nullptr;
    /// The daily-reward panel.
    engine::GameObject* DailyRewardPanel = nullptr;

    /// Becomes Welcome_ins and shows the greeting.
    void before_first_frame() override;
    /// Clears Welcome_ins when it is this one.
    void when_destroyed() override;

    /// The welcome panel's button: pays `reward` coins once for the welcome shown on this visit,
    /// then offers the rate-us panel or the daily reward.
    void GetReward(int reward);

  private:
    void show_daily_reward();

    // The welcome panel is shown once per installation, so its prize is paid at most once.
    bool welcome_prize_due_ = false;

    static inline engine::RunStateReset reset_{[] { Welcome_ins = nullptr; }};
};
