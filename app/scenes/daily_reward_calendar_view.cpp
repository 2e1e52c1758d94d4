/*
 * Redraws the reward cells, the status line and the claim button from the reward package's
 * calendar when the panel is shown, on each frame and after a claim. The view keeps no reward
 * state of its own: refresh asks the package afresh and writes what it answers.
 * build_daily_reward_calendar creates the widgets and hands their pointers to the view.
 */
#include "app/scenes/daily_reward_calendar_view.h"

#include "app/scenes/ui_kit.h"
#include "platform/services.h"

namespace app::scenes {

namespace {

const engine::Color kClaimed{0.30f, 0.70f, 0.35f, 1};
const engine::Color kToday{0.95f, 0.62f, 0.12f, 1};
const engine::Color kLater{0.20f, 0.26f, 0.36f, 1};

// Null labels are skipped, and an unchanged text is not assigned again, since refresh runs every
// frame.
void set_text(engine::Text* t, const std::string& text) {
    if (t && t->text != text) t->text = text;
}

}  // namespace

platform::DailyRewardPanel* DailyRewardCalendarView::package() {
    return services().daily_reward;
}

void DailyRewardCalendarView::when_shown() {
    refresh();
}

void DailyRewardCalendarView::every_frame() {
    refresh();
}

void DailyRewardCalendarView::claim() {
    if (platform::DailyRewardPanel* p = package()) p->claim();
    refresh();
}

void DailyRewardCalendarView::refresh() {
    platform::DailyRewardPanel* p = package();
    // Without a package the cells keep the look they had; only the status and the button change.
    if (!p) {
        set_text(status, words.unavailable);
        if (claim_button) claim_button->interactable = false;
        return;
    }
    const platform::DailyRewardPanel::Calendar c = p->calendar();
    for (size_t i = 0; i < cells.size(); ++i) {
        // Days count from 1 and cells from 0, so claimable_day 3 lights cells[2]. The claimed
        // colour goes before today's.
        const bool today = c.claimable_day == static_cast<int>(i) + 1;
        if (cells[i].face)
            cells[i].face->color = c.days[i].claimed ? kClaimed : today ? kToday : kLater;
        set_text(cells[i].prize, std::to_string(c.days[i].prize));
    }
    // days[] is read only once claimable_day is known to be above 0, as 0 would give index -1.
    if (!c.available)
        set_text(status, words.unavailable);
    else if (c.claimable_day > 0)
        set_text(status,
                 content::fill(words.today,
                               {{"day", std::to_string(c.claimable_day)},
                                {"coins", std::to_string(c.days[c.claimable_day - 1].prize)}}));
    else
        set_text(status, words.claimed);
    if (claim_button) claim_button->interactable = c.claimable_day > 0;
}

DailyRewardCalendarView& build_daily_reward_calendar(engine::GameObject& panel,
                                                     const content::DailyRewardTexts& words) {
    auto& view = panel.add_component<DailyRewardCalendarView>();
    view.words = words;
    ui::title(panel, "Title", {20, 20, 560, 50}, words.title, 36);
    constexpr float kCell = 76, kGap = 6, kLeft = 16;
    // Cells stand 82 apart (76 + 6): the first starts at 16, the seventh at 16 + 6 * 82 = 508 and
    // ends at 584.
    for (int i = 0; i < platform::DailyRewardPanel::kDays; ++i) {
        engine::GameObject& cell = ui::panel(panel, "Day" + std::to_string(i + 1),
                                             {kLeft + i * (kCell + kGap), 90, kCell, 110}, kLater);
        ui::label(cell, "Name", {0, 8, kCell, 30},
                  content::fill(words.day, {{"day", std::to_string(i + 1)}}), 20);
        view.cells[i].face = cell.get_component<engine::Image>();
        view.cells[i].prize = &ui::label(cell, "Prize", {0, 50, kCell, 40}, "", 26);
    }
    view.status = &ui::label(panel, "Status", {20, 215, 560, 50}, "", 28);
    view.claim_button =
        &ui::button(panel, "Claim", {80, 300, 200, 70}, words.claim, [&view] { view.claim(); });
    return view;
}

}  // namespace app::scenes
