#include "app/scenes/success_panel.h"

#include <string>

#include "app/scenes/ui_kit.h"
#include "game/mission/coin_count_up.h"
#include "game/mission/win_stars.h"
#include "platform/engine/ui.h"

namespace app::scenes {

void dress_success_panel(engine::GameObject& panel, engine::Text& coins) {
    constexpr float kStar = 64, kGap = 12;
    engine::GameObject& row = ui::group(
        panel, "Stars", {300 - 1.5f * kStar - kGap, 100, 3 * kStar + 2 * kGap, kStar + 8});
    auto& stars = panel.add_component<WinStars>();
    for (int i = 0; i < 3; ++i) {
        // The middle star stands a little higher, as on the level grid's cards.
        engine::GameObject& star =
            ui::dress(ui::group(row, "Star_" + std::to_string(i),
                                {i * (kStar + kGap), i == 1 ? 0.0f : 8.0f, kStar, kStar}),
                      engine::RectTransform::Look::Star, i);
        engine::GameObject& earned = ui::dress(ui::group(star, "Earned", {0, 0, kStar, kStar}),
                                               engine::RectTransform::Look::EarnedStar, i);
        earned.set_active(false);
        stars.Earned.push_back(&earned);
    }
    coins.object().add_component<CoinCountUp>();
    // The window celebrates the win: confetti over the panel, coins flying into the balance.
    ui::dress(panel, engine::RectTransform::Look::Celebration);
    ui::add_icon(ui::dress(coins.object(), engine::RectTransform::Look::CoinBalance), "icon_coin");
}

}  // namespace app::scenes
