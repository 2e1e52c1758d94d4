#pragma once
// The daily-reward panel's face: seven day cells with their prizes, a status
// line and the claim button, drawn from the platform's daily-reward package
// while the panel is shown. Without a package in the run it says so.
#include <array>
#include <string>

#include "app/content/panel_texts.h"
#include "platform/daily_reward_panel.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace app::scenes {

class DailyRewardCalendarView : public engine::Component {
  public:
    struct Cell {
        engine::Image* face = nullptr;
        engine::Text* prize = nullptr;
    };
    std::array<Cell, platform::DailyRewardPanel::kDays> cells{};
    engine::Text* status = nullptr;
    engine::Button* claim_button = nullptr;
    content::DailyRewardTexts words;

    std::string type_name() const override { return "DailyRewardCalendarView"; }
    void when_shown() override;
    /// Follows the phone's date while shown (the clock may change under an open panel).
    void every_frame() override;
    /// The claim button: today's prize, then the calendar again.
    void claim();

  private:
    void refresh();
    platform::DailyRewardPanel* package();
};

/// Builds the panel's cells, status line and buttons under `panel`, in `words`, and attaches
/// the view.
DailyRewardCalendarView& build_daily_reward_calendar(engine::GameObject& panel,
                                                     const content::DailyRewardTexts& words);

}  // namespace app::scenes
